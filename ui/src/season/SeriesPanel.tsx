// One non-conference series of the slate and the programs that could take
// its opponent's place.
import { useEffect, useState } from "react";
import { api, type Id } from "../frame/api";
import { Button } from "../controls/Button";
import { DataTable, type Column } from "../controls/DataTable";
import { Empty, ErrorText, Skeleton } from "../frame/feedback";
import { DetailPanel, Section } from "../frame/layout";
import { ProgramLink } from "../frame/ProgramLink";
import { Rating } from "../controls/Rating";
import { SchoolMark } from "../frame/school";
import { SearchInput } from "../controls/SearchInput";
import { useToast } from "../dialogs/toasts";
import {
  matchesOption,
  shownRank,
  sideMarker,
  type SlateSeries,
  type SwapCandidate,
  type SwapOptions,
  type SwapTeam,
} from "./swaps";

export function RankBadge({ rank }: { rank: number | null }) {
  const shown = shownRank(rank);
  return shown === null ? null : <span className="rank-badge num">{shown}</span>;
}

export function Power({ power }: { power: number | null }) {
  return power === null ? null : <Rating value={Math.round(power)} />;
}

const optionColumns: ReadonlyArray<Column<SwapCandidate>> = [
  {
    key: "team",
    label: "Team",
    sort: (o) => o.school,
    render: (o) => (
      <span className="cell-name">
        <b>
          <RankBadge rank={o.rank} />
          <SchoolMark id={o.program_id} />
          {o.school}
        </b>
        <span>
          {o.conference} · plays {o.opponent}
        </span>
      </span>
    ),
  },
  {
    key: "power",
    label: "Pwr",
    title: "Power",
    width: 44,
    align: "center",
    sort: (o) => o.power ?? 0,
    render: (o) => <Power power={o.power} />,
  },
  {
    key: "miles",
    label: "Mi",
    title: "Miles away",
    width: 52,
    align: "right",
    sort: (o) => o.miles,
    render: (o) => <span className="num">{Math.round(o.miles)}</span>,
  },
];

function Opponent({ team, home }: { team: SwapTeam; home: boolean }) {
  return (
    <div className="swap-current">
      <span className="swap-side muted">{sideMarker(home)}</span>
      <RankBadge rank={team.rank} />
      <ProgramLink id={team.program_id}>{team.school}</ProgramLink>
      <span className="muted">{team.conference}</span>
      <Power power={team.power} />
      <span className="num muted">{Math.round(team.miles)} mi</span>
    </div>
  );
}

export function SeriesPanel({ series, onSlate }: { series: SlateSeries; onSlate: (slate: SlateSeries[]) => void }) {
  const toast = useToast();
  const [options, setOptions] = useState<SwapOptions | undefined>(undefined);
  const [filter, setFilter] = useState("");
  const [chosen, setChosen] = useState<Id | null>(null);
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState<unknown>(null);
  const gameId = series.game_id;
  const opponentId = series.opponent.program_id;

  useEffect(() => {
    let live = true;
    setOptions(undefined);
    setChosen(null);
    setError(null);
    api.swapOptions<SwapOptions>(gameId).then(
      (reply) => live && setOptions(reply),
      (failure: unknown) => live && setError(failure),
    );
    return () => {
      live = false;
    };
  }, [gameId, opponentId]);

  const option = options?.options.find((o) => o.program_id === chosen);
  const shown = options?.options.filter((o) => matchesOption(o, filter)) ?? [];

  const play = async (picked: SwapCandidate) => {
    setError(null);
    setBusy(true);
    try {
      const slate = await api.swapOpponent<SlateSeries[]>(gameId, picked.program_id);
      toast({
        title: `Now ${sideMarker(series.home)} ${picked.school}`,
        body: `${series.opponent.school} plays ${picked.opponent}`,
      });
      onSlate(slate);
    } catch (failure) {
      setError(failure);
    } finally {
      setBusy(false);
    }
  };

  const foot = option ? (
    <div className="swap-foot">
      <span className="muted">
        {series.opponent.school} plays {option.opponent}
      </span>
      <Button variant="primary" busy={busy} onClick={() => void play(option)}>
        Play {option.school}
      </Button>
    </div>
  ) : undefined;

  return (
    <DetailPanel foot={foot}>
      <Section label={`Week ${series.week} · ${series.midweek ? "Tuesday" : "Fri–Sun series"}`}>
        <Opponent team={series.opponent} home={series.home} />
      </Section>
      <ErrorText error={error} />
      {options === undefined ? (
        error === null && <Skeleton rows={6} />
      ) : (
        <Section label="Swap for" count={options.options.length}>
          <SearchInput value={filter} onChange={setFilter} placeholder="Team or conference" width="100%" />
          {shown.length === 0 ? (
            <Empty title="No matches" />
          ) : (
            <DataTable
              compact
              className="swap-options"
              columns={optionColumns}
              rows={shown}
              rowKey={(o) => o.program_id}
              selectedKey={chosen}
              onSelect={(o) => setChosen(o.program_id)}
              defaultSort={{ key: "miles", desc: false }}
            />
          )}
        </Section>
      )}
    </DetailPanel>
  );
}
