// Every rostered player's current ratings in a scope, filtered, sorted and paged.
import { useMemo, useState } from "react";
import { api, hittingLabels, isPitcher, pitchingLabels, positions, type Id, type Scope } from "../../frame/api";
import { Button } from "../../controls/Button";
import { DataTable, type Column } from "../../controls/DataTable";
import { Empty, Skeleton } from "../../frame/feedback";
import { EM_DASH, EN_DASH } from "../../format/format";
import { clampPage, PageButtons, pageCount, RowsPerPage } from "../../controls/Pager";
import { PlayerLink } from "../../frame/ProfileProvider";
import { ProgramLink } from "../../frame/ProgramLink";
import { GradeBadge, PositionTag, Rating } from "../../controls/Rating";
import { SearchInput } from "../../controls/SearchInput";
import { Select } from "../../controls/Select";
import { useLoad } from "../../frame/useLoad";
import { gradeValue, positionOrder } from "../../offseason/players";
import { classOptions, classOrder, noRatingsFilters, ratedRows, type RatedPlayer, type RatingsFilters } from "./ratings";
import { RetryLine } from "./RetryLine";

const PAGE_SIZES = [25, 50, 100] as const;
const count = (n: number) => n.toLocaleString("en-US");

const hittingTitles = ["Contact", "Power", "Eye", "Speed", "Catcher glove", "Infield glove", "Outfield glove", "Arm"];
const pitchingTitles = ["Stamina", "Fastball", "Offspeed", "Control", "IQ"];

function ratingSet(labels: readonly string[], titles: readonly string[], pitching: boolean): Array<Column<RatedPlayer>> {
  return labels.map((label, index) => {
    const own = (p: RatedPlayer) => isPitcher(p.position) === pitching;
    return {
      key: `${pitching ? "p" : "h"}${index}`,
      label,
      title: titles[index],
      align: "center" as const,
      width: 30,
      sort: (p: RatedPlayer) => (own(p) ? (p.ratings[index] ?? -1) : -1),
      render: (p: RatedPlayer) => (own(p) ? <Rating value={p.ratings[index]} /> : <span className="faint">{EM_DASH}</span>),
    };
  });
}

/** The player's school rides under his name, so the name column is only as wide as the longer of the two. */
const columns: ReadonlyArray<Column<RatedPlayer>> = [
  {
    key: "player",
    label: "Player",
    title: "Player and school",
    main: true,
    sort: (p) => `${p.last_name} ${p.first_name}`,
    render: (p) => (
      <span className="cell-name ratings-player">
        <PlayerLink id={p.id}>{`${p.first_name} ${p.last_name}`}</PlayerLink>
        <span>
          <ProgramLink id={p.program_id}>{p.school}</ProgramLink>
        </span>
      </span>
    ),
  },
  { key: "conf", label: "Conf", title: "Conference", hide: 1, sort: (p) => p.conference, render: (p) => <span className="muted">{p.conference}</span> },
  { key: "pos", label: "Pos", title: "Position", sort: (p) => positionOrder(p.position), render: (p) => <PositionTag position={p.position} /> },
  { key: "yr", label: "Yr", title: "Class year", sort: (p) => classOrder(p.class), render: (p) => <span className="muted">{p.class}</span> },
  { key: "ovr", label: "OVR", title: "Overall rating", align: "center", sort: (p) => p.ovr, render: (p) => <Rating value={p.ovr} /> },
  { key: "pot", label: "Pot", title: "Potential", align: "center", sort: (p) => gradeValue(p.potential), render: (p) => <GradeBadge grade={p.potential} /> },
  ...ratingSet(hittingLabels, hittingTitles, false),
  ...ratingSet(pitchingLabels, pitchingTitles, true),
];

export function RatingsTable({ scope, programId, version }: { scope: Scope; programId: Id; version: number }) {
  const { data, error, retry } = useLoad(() => api.playerRatings<RatedPlayer[]>(), version);
  const [filters, setFilters] = useState<RatingsFilters>(noRatingsFilters);
  const [size, setSize] = useState(50);
  // The page falls back to the first whenever the scope, a reload, a filter or the size changes.
  const resetKey = JSON.stringify([scope, version, filters, size]);
  const [paging, setPaging] = useState({ key: resetKey, page: 0 });
  const page = paging.key === resetKey ? paging.page : 0;
  const setPage = (p: number) => setPaging({ key: resetKey, page: p });

  const rows = useMemo(() => (data ? ratedRows(data, scope, filters) : []), [data, scope, filters]);
  const filtered = filters.search !== "" || filters.position !== "" || filters.klass !== "";
  const at = clampPage(page, rows.length, size);
  const first = rows.length === 0 ? 0 : at * size + 1;
  const last = Math.min(rows.length, (at + 1) * size);

  return (
    <div className="ratings-table">
      <div className="toolbar">
        <SearchInput
          placeholder="Player, school, or conference"
          width={240}
          value={filters.search}
          onChange={(search) => setFilters((f) => ({ ...f, search }))}
        />
        <Select
          label="Position"
          width={150}
          value={filters.position}
          options={[{ value: "", label: "All positions" }, ...positions.map((p) => ({ value: p, label: p }))]}
          onChange={(position) => setFilters((f) => ({ ...f, position }))}
        />
        <Select
          label="Class"
          width={150}
          search={false}
          value={filters.klass}
          options={[{ value: "", label: "All classes" }, ...classOptions]}
          onChange={(klass) => setFilters((f) => ({ ...f, klass }))}
        />
        {filtered && (
          <Button size="sm" variant="quiet" onClick={() => setFilters(noRatingsFilters)}>
            Reset
          </Button>
        )}
        {data && <span className="faint toolbar-end">{count(rows.length)} players</span>}
      </div>
      {error ? (
        <RetryLine error={error} retry={retry} label="Retry ratings" />
      ) : !data ? (
        <Skeleton />
      ) : rows.length === 0 ? (
        <Empty title={data.length > 0 ? "No matching players" : "No rostered players"} />
      ) : (
        <>
          <DataTable
            compact
            className="player-ratings-table"
            columns={columns}
            rows={rows}
            rowKey={(p) => p.id}
            defaultSort={{ key: "ovr", desc: true }}
            onSortChange={() => setPage(0)}
            rowClass={(p) => (p.program_id === programId ? "ratings-mine" : undefined)}
            limit={size}
            offset={at * size}
          />
          <div className="toolbar pager-bar">
            <RowsPerPage sizes={PAGE_SIZES} value={size} onChange={setSize} />
            <span className="faint" role="status">
              {count(first)}
              {EN_DASH}
              {count(last)} of {count(rows.length)}
            </span>
            <PageButtons page={at} count={pageCount(rows.length, size)} onPage={setPage} />
          </div>
        </>
      )}
    </div>
  );
}
