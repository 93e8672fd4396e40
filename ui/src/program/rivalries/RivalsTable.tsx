// A program's rivalries, hottest first; the selected row drives the rivalry panel.
import { useEffect } from "react";
import { api, type Id } from "../../frame/api";
import { DataTable, type Column } from "../../controls/DataTable";
import { Empty, ErrorText, Skeleton } from "../../frame/feedback";
import { ProgramLink } from "../../frame/ProgramLink";
import { MiniBar } from "../../controls/Tiles";
import { useLoad } from "../../frame/useLoad";
import { heatFill, pairText, ResultChip, seriesText, StreakText } from "./rivalryText";
import type { RivalRow } from "./rivalryTypes";

export interface RivalryProps {
  programId: Id;
  version: number;
  selected: Id | null;
  onSelect: (id: Id) => void;
}

const columns: ReadonlyArray<Column<RivalRow>> = [
  {
    key: "rival",
    label: "Rival",
    main: true,
    // The swatch shares the cell; the conference gives way first (the panel shows it).
    floor: 15,
    render: (r) => (
      <span className="rival-cell">
        <b>
          <ProgramLink id={r.program_id}>{r.school}</ProgramLink>
        </b>
        <span className="faint dt-tag rival-conf"> · {r.conference}</span>
      </span>
    ),
  },
  { key: "since", label: "Since", align: "right", render: (r) => <span className="num muted">{r.since}</span> },
  {
    key: "heat",
    label: "Heat",
    title: "Against the hottest rivalry in the league",
    width: 64,
    render: (r) => <MiniBar value={heatFill(r.heat_share)} />,
  },
  { key: "series", label: "Series", align: "right", render: (r) => <span className="num">{seriesText(r.w, r.l)}</span> },
  { key: "l10", label: "L10", title: "Last 10 meetings", align: "right", hide: 2, render: (r) => <span className="num">{pairText(r.last10_w, r.last10_l)}</span> },
  { key: "strk", label: "Strk", title: "Streak", align: "right", hide: 2, render: (r) => <StreakText streak={r.streak} /> },
  { key: "post", label: "Post", title: "Postseason meetings", align: "right", hide: 1, render: (r) => <span className="num">{pairText(r.post_w, r.post_l)}</span> },
  { key: "close", label: "1-Run", title: "One-run games", align: "right", hide: 1, render: (r) => <span className="num">{pairText(r.close_w, r.close_l)}</span> },
  {
    key: "last",
    label: "Last",
    title: "Last meeting",
    align: "right",
    render: (r) =>
      r.last && (
        <span>
          <span className="faint">{r.last.year}</span> <ResultChip runsFor={r.last.runs_for} runsAgainst={r.last.runs_against} />
        </span>
      ),
  },
];

export function RivalsTable({ programId, version, selected, onSelect }: RivalryProps) {
  const { data, error } = useLoad(() => api.rivals<RivalRow[]>(programId), `${programId}:${version}`);

  // A list without the selected rival selects its first row, the hottest rivalry.
  useEffect(() => {
    if (data && data.length > 0 && !data.some((r) => r.program_id === selected)) onSelect(data[0]!.program_id);
  }, [data, selected, onSelect]);

  if (error) return <ErrorText error={error} />;
  if (!data) return <Skeleton />;
  if (data.length === 0) return <Empty title="No rivals yet" />;
  return (
    <DataTable
      className="rivals-table"
      compact
      columns={columns}
      rows={data}
      rowKey={(r) => r.program_id}
      selectedKey={selected}
      onSelect={(r) => onSelect(r.program_id)}
    />
  );
}
