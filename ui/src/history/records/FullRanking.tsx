// Every row of one board, with its filters and pages.
import { useMemo, useState } from "react";
import type { Id } from "../../frame/api";
import { Button } from "../../controls/Button";
import { DataTable, type Column } from "../../controls/DataTable";
import { Empty } from "../../frame/feedback";
import { formatInnings } from "../../format/format";
import { Icon } from "../../controls/Icon";
import { Section } from "../../frame/layout";
import { clampPage, PageButtons, pageCount, RowsPerPage } from "../../controls/Pager";
import { PlayerLink } from "../../frame/ProfileProvider";
import { ProgramLink } from "../../frame/ProgramLink";
import { PositionTag } from "../../controls/Rating";
import { SearchInput } from "../../controls/SearchInput";
import { Segmented } from "../../controls/Segmented";
import { Toggle } from "../../controls/Toggle";
import { formatLeaderValue, type LeaderRow, type StatBoard } from "./leaders";
import { defaultRankingFilters, isDefaultRanking, listedPositions, rankingRows, type RankingFilters, type RankingSort } from "./ranking";

const PAGE_SIZES = [25, 50, 100] as const;
const count = (n: number) => n.toLocaleString("en-US");

function rankingColumns(board: StatBoard, pitching: boolean, showYears: boolean, programId: Id): Array<Column<LeaderRow>> {
  const columns: Array<Column<LeaderRow>> = [
    { key: "rank", label: "Rank", align: "right", width: 56, render: (r) => <span className="num">{r.rank}</span> },
    {
      key: "player",
      label: "Player",
      render: (r) => (
        <span className="cell-name">
          <PlayerLink id={r.player_id}>{r.name}</PlayerLink>
          {r.program_id === programId && <span className="faint">Your program</span>}
        </span>
      ),
    },
    { key: "school", label: "School", render: (r) => <ProgramLink id={r.program_id}>{r.school}</ProgramLink> },
    { key: "pos", label: "Pos", width: 52, render: (r) => <PositionTag position={r.position} /> },
  ];
  if (showYears) columns.push({ key: "years", label: "Years", width: 90, render: (r) => <span className="num">{r.years}</span> });
  columns.push(
    pitching
      ? { key: "ip", label: "IP", align: "right", width: 64, render: (r) => <span className="num">{formatInnings(r.outs)}</span> }
      : { key: "pa", label: "PA", align: "right", width: 64, render: (r) => <span className="num">{r.pa}</span> },
    {
      key: "value",
      label: board.stat,
      title: board.title,
      align: "right",
      width: 80,
      render: (r) => <strong className="num">{formatLeaderValue(r.value, board.format)}</strong>,
    },
  );
  return columns;
}

export function FullRanking({
  board,
  pitching,
  showYears,
  programId,
}: {
  board: StatBoard;
  pitching: boolean;
  showYears: boolean;
  programId: Id;
}) {
  const [filters, setFilters] = useState<RankingFilters>(defaultRankingFilters);
  const [size, setSize] = useState<number>(25);
  const [page, setPage] = useState(0);

  const positions = useMemo(() => listedPositions(board.rows), [board.rows]);
  const rows = useMemo(() => rankingRows(board.rows, filters, programId), [board.rows, filters, programId]);
  const columns = useMemo(() => rankingColumns(board, pitching, showYears, programId), [board, pitching, showYears, programId]);
  const pages = pageCount(rows.length, size);
  const at = clampPage(page, rows.length, size);

  const change = (next: Partial<RankingFilters>) => {
    setFilters((f) => ({ ...f, ...next }));
    setPage(0);
  };

  return (
    <div role="region" aria-label={board.title} className="full-ranking">
      <Section label={board.title} count={count(board.rows.length)}>
        <div className="toolbar">
          <SearchInput placeholder="Player, school, or year" width={220} value={filters.search} onChange={(search) => change({ search })} />
          {positions.length > 1 && (
            <Segmented
              size="sm"
              label="Listed position"
              value={filters.position}
              options={[{ value: "", label: "All" }, ...positions.map((p) => ({ value: p, label: p }))]}
              onChange={(position) => change({ position })}
            />
          )}
          <Segmented<RankingSort>
            size="sm"
            label="Sort"
            value={filters.sort}
            options={[
              { value: "rank", label: "Rank" },
              { value: "player", label: "Player A–Z" },
              { value: "school", label: "School A–Z" },
            ]}
            onChange={(sort) => change({ sort })}
          />
          <Toggle checked={filters.mine} onChange={(mine) => change({ mine })}>
            Your program
          </Toggle>
          {!isDefaultRanking(filters) && (
            <>
              <Button size="sm" variant="quiet" onClick={() => change(defaultRankingFilters)}>
                <Icon name="reset" size={14} />
                Reset
              </Button>
              <span className="faint" role="status">
                {count(rows.length)} of {count(board.rows.length)}
              </span>
            </>
          )}
        </div>
        {rows.length === 0 ? (
          <Empty title={board.rows.length > 0 ? "No matching entries" : "No qualifiers"} />
        ) : (
          <DataTable
            compact
            columns={columns}
            rows={rows}
            rowKey={(r) => `${r.player_id}:${r.program_id}:${r.years}:${r.rank}`}
            rowClass={(r) => (r.program_id === programId ? "mine" : undefined)}
            limit={size}
            offset={at * size}
          />
        )}
        <div className="toolbar pager-bar">
          <RowsPerPage
            sizes={PAGE_SIZES}
            value={size}
            onChange={(s) => {
              setSize(s);
              setPage(0);
            }}
          />
          <PageButtons page={at} count={pages} onPage={setPage} />
        </div>
      </Section>
    </div>
  );
}
