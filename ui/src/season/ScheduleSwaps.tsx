// The preseason Schedule view: the user's season as series, with the
// non-conference ones open to an exchange of opponents.
import { useEffect, useState } from "react";
import { api, type Id } from "../frame/api";
import { DataTable, type Column } from "../controls/DataTable";
import { Empty, ErrorText, Skeleton } from "../frame/feedback";
import { EM_DASH } from "../format/format";
import { DetailPanel, FrameBody, Page, PageHeader } from "../frame/layout";
import { ProgramLink } from "../frame/ProgramLink";
import { useScreens } from "../frame/root/screenTable";
import { Segmented } from "../controls/Segmented";
import type { ShellScreenProps } from "../frame/shell/types";
import { Power, RankBadge, SeriesPanel } from "./SeriesPanel";
import { seriesDays, sideMarker, slateSummary, type SlateSeries } from "./swaps";

type Mode = "series" | "games";

const columns: ReadonlyArray<Column<SlateSeries>> = [
  { key: "week", label: "Wk", title: "Week", width: 44, render: (s) => <span className="num">{s.week}</span> },
  { key: "days", label: "Days", width: 72, render: (s) => seriesDays(s) },
  {
    key: "opponent",
    label: "Opponent",
    render: (s) => (
      <span className="swap-opponent">
        <span className="swap-side muted">{sideMarker(s.home)}</span>
        <RankBadge rank={s.opponent.rank} />
        <ProgramLink id={s.opponent.program_id}>{s.opponent.school}</ProgramLink>
        {s.conference && <span className="conf-mark">Conf</span>}
      </span>
    ),
  },
  {
    key: "conference",
    label: "Conf",
    title: "Opponent's conference",
    width: 64,
    hide: 2,
    render: (s) => <span className="muted">{s.opponent.conference}</span>,
  },
  { key: "power", label: "Pwr", title: "Opponent's power", width: 56, align: "center", render: (s) => <Power power={s.opponent.power} /> },
  {
    key: "miles",
    label: "Mi",
    title: "Miles away",
    width: 56,
    align: "right",
    render: (s) => <span className="num">{Math.round(s.opponent.miles)}</span>,
  },
];

function Summary({ slate }: { slate: readonly SlateSeries[] }) {
  const s = slateSummary(slate);
  const items: Array<[string, string]> = [
    ["Non-conf", `${s.games} games`],
    ["Opp Pwr", s.power === null ? EM_DASH : s.power.toFixed(1)],
    ["vs Top 25", String(s.top25)],
    ["Home", String(s.home)],
  ];
  return (
    <section className="swap-summary" aria-label="Non-conference schedule">
      {items.map(([label, value]) => (
        <div key={label}>
          <span className="eyebrow">{label}</span>
          <span className="num">{value}</span>
        </div>
      ))}
    </section>
  );
}

export function ScheduleSwaps(props: ShellScreenProps) {
  const { eyebrow, actions, version } = props;
  const GamesList = useScreens().views.schedule;
  const [mode, setMode] = useState<Mode>("series");
  const [slate, setSlate] = useState<SlateSeries[] | undefined>(undefined);
  const [error, setError] = useState<unknown>(null);
  const [selectedId, setSelectedId] = useState<Id | null>(null);

  useEffect(() => {
    let live = true;
    api.swapSlate<SlateSeries[]>().then(
      (reply) => {
        if (!live) return;
        setSlate(reply);
        setError(null);
      },
      (failure: unknown) => live && setError(failure),
    );
    return () => {
      live = false;
    };
  }, [version]);

  const toggle = (
    <Segmented<Mode>
      label="Schedule view"
      value={mode}
      onChange={setMode}
      options={[
        { value: "series", label: "Series" },
        { value: "games", label: "Games", disabled: GamesList === undefined },
      ]}
    />
  );

  if (mode === "games" && GamesList) {
    return (
      <GamesList
        {...props}
        actions={
          <>
            {toggle}
            {actions}
          </>
        }
      />
    );
  }

  const open = slate?.filter((s) => !s.conference) ?? [];
  const selected = open.find((s) => s.game_id === selectedId) ?? open[0] ?? null;

  const detail =
    slate === undefined ? (
      <DetailPanel>
        <Skeleton rows={6} />
      </DetailPanel>
    ) : selected === null ? (
      <DetailPanel>
        <Empty title="No non-conference games" />
      </DetailPanel>
    ) : (
      <SeriesPanel key={selected.game_id} series={selected} onSlate={setSlate} />
    );

  return (
    <FrameBody detail={detail}>
      <Page className="swaps">
        <PageHeader eyebrow={eyebrow} title="Schedule">
          {toggle}
          {actions}
        </PageHeader>
        {slate && <Summary slate={slate} />}
        <ErrorText error={error} />
        {slate ? (
          <DataTable
            compact
            className="swap-slate"
            columns={columns}
            rows={slate}
            rowKey={(s) => s.game_id}
            selectedKey={selected?.game_id ?? null}
            onSelect={(s) => !s.conference && setSelectedId(s.game_id)}
            arrowSkip={(s) => s.conference}
            rowClass={(s) => (s.conference ? "locked" : undefined)}
          />
        ) : (
          error === null && <Skeleton />
        )}
      </Page>
    </FrameBody>
  );
}
