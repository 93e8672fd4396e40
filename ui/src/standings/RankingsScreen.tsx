// The national picture one table at a time: the RPI top 25 or all programs,
// the computer poll and the preseason poll.
import { useEffect, useMemo, useState } from "react";
import { api, type Id } from "../frame/api";
import { DataTable } from "../controls/DataTable";
import { Empty, ErrorText, Skeleton } from "../frame/feedback";
import { FrameBody, Page, PageHeader } from "../frame/layout";
import { Select } from "../controls/Select";
import type { ShellScreenProps } from "../frame/shell/types";
import { computerColumns, pollColumns, rpiColumns } from "./rankingColumns";
import { StandingsDetail } from "./StandingsDetail";
import type { ConferenceStandings, OddsRow, PlacedRow, PollRow } from "./types";
import { useStandings } from "./useStandings";

export type RankingsView = "25" | "all" | "cp" | "poll25" | "poll";

const collator = new Intl.Collator();

/** Every standings line with its place, conference and odds, by RPI rank (unranked last), then school. */
export function rankedRows(standings: readonly ConferenceStandings[], odds: readonly OddsRow[] | null | undefined): PlacedRow[] {
  const byProgram = new Map((odds ?? []).map((o) => [o.program_id, o]));
  const rows = standings.flatMap((c) =>
    c.rows.map((r, i) => ({ ...r, place: i + 1, conference: c.abbrev, odds: byProgram.get(r.program_id) })),
  );
  return rows.sort((a, b) => {
    if (a.rpi_rank !== b.rpi_rank) {
      if (a.rpi_rank === null) return 1;
      if (b.rpi_rank === null) return -1;
      return a.rpi_rank - b.rpi_rank;
    }
    return collator.compare(a.school, b.school);
  });
}

export function defaultView(standingsLoaded: boolean, rpiExists: boolean, pollRows: number): RankingsView {
  return standingsLoaded && !rpiExists && pollRows > 0 ? "poll25" : "25";
}

export function viewRows(view: RankingsView, rows: readonly PlacedRow[]): PlacedRow[] {
  if (view === "25") return rows.filter((r) => r.rpi_rank !== null && r.rpi_rank <= 25);
  if (view === "cp") return rows.filter((r) => r.power !== null).sort((a, b) => a.power!.rank - b.power!.rank);
  return [...rows];
}

function usePoll(version: number): { poll: PollRow[] | undefined; error: unknown } {
  const [poll, setPoll] = useState<PollRow[] | undefined>(undefined);
  const [error, setError] = useState<unknown>(null);
  useEffect(() => {
    let current = true;
    setError(null);
    api.preseasonPoll<PollRow[]>(null).then(
      (rows) => current && setPoll(rows),
      (failure: unknown) => current && setError(failure ?? "failed"),
    );
    return () => {
      current = false;
    };
  }, [version]);
  return { poll, error };
}

export function RankingsScreen({ eyebrowBase, actions, version, programId, currentStandings }: ShellScreenProps) {
  const { standings, odds, oddsError, error } = useStandings(version, true, currentStandings as ConferenceStandings[] | null);
  const { poll, error: pollError } = usePoll(version);
  const [chosen, setChosen] = useState<RankingsView | null>(null);
  const [selected, setSelected] = useState<Id | null>(null);

  const ranked = useMemo(() => (standings ? rankedRows(standings, odds) : []), [standings, odds]);
  const rpiExists = ranked.some((r) => r.rpi_rank !== null);
  const pollCount = poll?.length ?? 0;
  const view = chosen ?? defaultView(standings !== undefined, rpiExists, pollCount);
  const isPoll = view === "poll25" || view === "poll";
  const shown = useMemo(() => viewRows(view, ranked), [view, ranked]);
  const withOdds = Array.isArray(odds) && oddsError === null;
  const columns = useMemo(
    () => (view === "cp" ? computerColumns(shown) : rpiColumns(shown, withOdds, programId)),
    [view, shown, withOdds, programId],
  );
  const pollCols = useMemo(() => pollColumns(), []);

  const options: Array<{ value: RankingsView; label: string }> = [
    { value: "25", label: "RPI Top 25" },
    { value: "all", label: "RPI, all programs" },
    { value: "cp", label: "Computer Poll" },
  ];
  if (pollCount > 0) options.push({ value: "poll25", label: "Preseason Top 25" }, { value: "poll", label: "Preseason, all programs" });

  const detailRow =
    (!isPoll && rpiExists && (ranked.find((r) => r.program_id === selected) ?? shown.find((r) => r.program_id === programId) ?? shown[0])) ||
    undefined;
  const detailConference = detailRow ? standings?.find((c) => c.abbrev === detailRow.conference) : undefined;

  let body;
  if (isPoll) {
    if (poll === undefined) body = pollError ? null : <Skeleton />;
    else
      body = (
        <DataTable
          compact
          columns={pollCols}
          rows={view === "poll25" ? poll.slice(0, 25) : poll}
          rowKey={(r) => r.program_id}
          defaultSort={{ key: "rank", desc: false }}
          rowClass={(r) => (r.program_id === programId ? "mine" : undefined)}
        />
      );
  } else if (standings === undefined) {
    body = error ? null : <Skeleton />;
  } else if (!rpiExists) {
    body = <Empty title="Rankings available once games are played" />;
  } else {
    body = (
      <DataTable
        key={view === "cp" ? "cp" : "rpi"}
        className={view === "cp" ? undefined : "rpi-table"}
        compact
        columns={columns}
        rows={shown}
        rowKey={(r) => r.program_id}
        defaultSort={{ key: "rank", desc: false }}
        selectedKey={detailRow?.program_id ?? null}
        onSelect={(r) => setSelected(r.program_id)}
        rowClass={(r) => (r.program_id === programId ? "mine" : undefined)}
      />
    );
  }

  return (
    <FrameBody
      detail={
        detailRow && detailConference ? (
          <StandingsDetail row={detailRow} conference={detailConference} version={version} userProgramId={programId} />
        ) : undefined
      }
    >
      <Page className="rankings-page">
        <PageHeader eyebrow={eyebrowBase} title="Rankings">
          <Select label="Rankings" width={220} value={view} options={options} onChange={(v) => setChosen(v)} />
          {actions}
        </PageHeader>
        <ErrorText error={error} />
        <ErrorText error={pollError} />
        {body}
      </Page>
    </FrameBody>
  );
}
