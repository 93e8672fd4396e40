// One conference's standings: records, games behind, RPI moves and the
// season odds, with the promotion and tournament lines and a detail panel.
import { useMemo, useState } from "react";
import type { Id } from "../frame/api";
import { ConferenceLink } from "../frame/ConferenceLink";
import { DataTable, type Column } from "../controls/DataTable";
import { ErrorText, Skeleton } from "../frame/feedback";
import { EM_DASH } from "../format/format";
import { renameTerms } from "../format/naming";
import { FrameBody, Page, PageHeader } from "../frame/layout";
import { ProgramLink } from "../frame/ProgramLink";
import { Select } from "../controls/Select";
import type { ShellScreenProps } from "../frame/shell/types";
import { StandingsDetail } from "./StandingsDetail";
import type { ConferenceStandings, OddsRow, PlacedRow } from "./types";
import { useStandings } from "./useStandings";
import {
  formatGames,
  formatGamesBehind,
  gamesBehind,
  OddsCell,
  RpiMove,
  RunDiff,
  runDiff,
  shortTerm,
  Streak,
  widestDiff,
} from "./widgets";

/** The conference shown: the picked one, else the user's, else the first. */
export function shownConference(
  standings: readonly ConferenceStandings[],
  picked: string | null,
  own: string | null,
): ConferenceStandings | undefined {
  return (
    (picked !== null ? standings.find((c) => c.abbrev === picked) : undefined) ??
    standings.find((c) => c.abbrev === own) ??
    standings[0]
  );
}

export function placeRows(conference: ConferenceStandings, odds: readonly OddsRow[] | null | undefined): PlacedRow[] {
  const byProgram = new Map((odds ?? []).map((o) => [o.program_id, o]));
  return conference.rows.map((r, i) => ({ ...r, place: i + 1, conference: conference.abbrev, odds: byProgram.get(r.program_id) }));
}

/** Where the lines fall: the tournament cut x and the promotion lines u and d. */
export function standingsLines(conference: ConferenceStandings): { cut: number; up: number; down: number } {
  const n = conference.rows.length;
  return { cut: conference.berths > 0 && conference.berths < n ? conference.berths : 0, up: conference.up ?? 0, down: conference.down ?? 0 };
}

function standingsColumns(rows: readonly PlacedRow[], withOdds: boolean, userId: Id, lines: { up: number; down: number }): Column<PlacedRow>[] {
  const leader = rows[0];
  const widest = widestDiff(rows);
  const n = rows.length;
  const placeTone = (p: number) => (p <= lines.up ? "good" : p > n - lines.down ? "bad" : "faint");
  const cols: Column<PlacedRow>[] = [
    { key: "place", label: "", align: "right", render: (r) => <span className={`num ${placeTone(r.place)}`}>{r.place}</span> },
    {
      key: "team",
      label: "Team",
      main: true,
      // The school's swatch and the clinched mark share the cell.
      floor: 14,
      render: (r) => (
        <span className="standings-team">
          <strong>
            <ProgramLink id={r.program_id}>{r.school}</ProgramLink>
          </strong>
          {r.berth === "clinched" && (
            <span className="good clinched dt-tag" title="Clinched a tournament berth">
              x
            </span>
          )}
        </span>
      ),
    },
    { key: "conf", label: "Conf", title: "Conference record", align: "right", render: (r) => <span className="num">{r.conf_w}-{r.conf_l}</span> },
    {
      key: "gb",
      label: "GB",
      title: "Games behind",
      align: "right",
      render: (r) => <span className="num">{leader ? formatGamesBehind(gamesBehind(r, leader)) : EM_DASH}</span>,
    },
    { key: "rem", label: "Rem", title: "Conference games left", align: "right", hide: 2, render: (r) => <span className="num">{r.conf_rem === 0 ? EM_DASH : r.conf_rem}</span> },
    { key: "all", label: "Overall", align: "right", render: (r) => <span className="num">{r.w}-{r.l}</span> },
    { key: "l10", label: "L10", title: "Last 10 games", align: "right", hide: 1, render: (r) => <span className="num">{formatGames(r.last10)}</span> },
    { key: "strk", label: "Strk", title: "Streak", align: "right", hide: 2, render: (r) => <Streak value={r.streak} /> },
    { key: "diff", label: "Diff", title: "Run differential", align: "right", hide: 1, render: (r) => <RunDiff diff={runDiff(r)} widest={widest} /> },
    { key: "rpi", label: "RPI", title: "National RPI rank and this week's move", align: "right", render: (r) => <RpiMove rank={r.rpi_rank} prior={r.rpi_prior} /> },
  ];
  if (withOdds) {
    const odds = (key: "conf_title" | "field" | "cws") => (r: PlacedRow) => <OddsCell value={r.odds?.now[key]} mine={r.program_id === userId} />;
    cols.push(
      { key: "conf_title", label: "Title", title: "Wins or shares the regular-season title", align: "right", render: odds("conf_title") },
      { key: "field", label: "Field", title: renameTerms("Makes the NCAA field"), align: "right", render: odds("field") },
      { key: "cws", label: shortTerm(renameTerms("Omaha")), title: renameTerms("Reaches the College World Series"), align: "right", render: odds("cws") },
    );
  }
  return cols;
}

export function StandingsScreen({ eyebrow, actions, version, programId, conference: own, currentStandings }: ShellScreenProps) {
  const { standings, odds, error, oddsError } = useStandings(version, false, currentStandings as ConferenceStandings[] | null);
  const [picked, setPicked] = useState<string | null>(null);
  const [selected, setSelected] = useState<Id | null>(null);

  const conference = standings ? shownConference(standings, picked, own) : undefined;
  const rows = useMemo(() => (conference ? placeRows(conference, odds) : []), [conference, odds]);
  const lines = conference ? standingsLines(conference) : { cut: 0, up: 0, down: 0 };
  // Odds are left out only when the command says the season has none.
  const columns = useMemo(() => standingsColumns(rows, odds !== null, programId, lines), [rows, odds, programId, lines.up, lines.down]);
  const row = rows.find((r) => r.program_id === selected) ?? rows.find((r) => r.program_id === programId) ?? rows[0];

  const rowClass = (r: PlacedRow) =>
    [r.program_id === programId && "mine", r.berth === "out" && "out", r.place === lines.cut && "cut-line"].filter(Boolean).join(" ") || undefined;

  return (
    <FrameBody
      detail={row && conference ? <StandingsDetail row={row} conference={conference} version={version} userProgramId={programId} /> : undefined}
    >
      <Page className="standings-page">
        <PageHeader eyebrow={eyebrow} title="Standings">
          <Select
            label="Conference"
            width={260}
            value={conference?.abbrev ?? null}
            options={(standings ?? []).map((c) => ({ value: c.abbrev, label: c.name, sub: c.abbrev === own ? "Yours" : undefined }))}
            onChange={(abbrev) => {
              setPicked(abbrev);
              setSelected(null);
            }}
          />
          {actions}
        </PageHeader>
        <ErrorText error={error ?? oddsError} />
        {conference && (
          <div className="toolbar standings-toolbar">
            <span className="standings-conf">
              <ConferenceLink conference={conference.abbrev} conferenceId={conference.conference_id}>
                {conference.name}
              </ConferenceLink>
            </span>
            {(lines.up > 0 || lines.down > 0) && (
              <span className="standings-legend">
                {lines.up > 0 && (
                  <span>
                    <i className="legend-square up" />
                    Top {lines.up} up
                  </span>
                )}
                {lines.down > 0 && (
                  <span>
                    <i className="legend-square down" />
                    Bottom {lines.down} down
                  </span>
                )}
              </span>
            )}
            {lines.cut > 0 && (
              <span className="standings-legend">
                <span>
                  <i className="legend-dash" />
                  Top {lines.cut} to the tournament
                </span>
                <span>
                  <span className="good clinched">x</span> Clinched
                </span>
              </span>
            )}
          </div>
        )}
        {conference && rows.length > 0 ? (
          <DataTable
            compact
            className="standings-table"
            columns={columns}
            rows={rows}
            rowKey={(r) => r.program_id}
            selectedKey={row?.program_id ?? null}
            onSelect={(r) => setSelected(r.program_id)}
            rowClass={rowClass}
          />
        ) : (
          <Skeleton />
        )}
      </Page>
    </FrameBody>
  );
}
