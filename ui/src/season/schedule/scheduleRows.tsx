// The program's schedule rows with their running record, and the columns
// shared by every schedule table.
import type { Column } from "../../controls/DataTable";
import { ProgramLink } from "../../frame/ProgramLink";
import type { ScheduleRow } from "../../frame/shell/types";
import { stageWeek } from "../box/BoxScorePanel";

export interface ScheduleEntry extends ScheduleRow {
  won: boolean | null;
  record: string;
}

export function isPlayed(row: Pick<ScheduleRow, "runs_for" | "runs_against">): boolean {
  return row.runs_for !== null && row.runs_against !== null;
}

export function withScheduleRecord(rows: readonly ScheduleRow[]): ScheduleEntry[] {
  let w = 0;
  let l = 0;
  return rows.map((row) => {
    if (!isPlayed(row)) return { ...row, won: null, record: "" };
    const won = (row.runs_for as number) > (row.runs_against as number);
    if (won) w += 1;
    else l += 1;
    return { ...row, won, record: `${w}-${l}` };
  });
}

/** "Week 3" for the regular season reads as the bare week number here. */
function weekCell(row: ScheduleRow): string {
  return row.stage === "regular" ? String(row.week) : stageWeek(row.stage, row.week);
}

export const scheduleColumns: ReadonlyArray<Column<ScheduleEntry>> = [
  { key: "wk", label: "Wk", title: "Week", width: 120, render: (r) => <span className="muted">{weekCell(r)}</span> },
  { key: "day", label: "Day", width: 56, render: (r) => <span className="muted">{r.weekday}</span> },
  {
    key: "opp",
    label: "Opponent",
    main: true,
    render: (r) => (
      <span className="sched-opp">
        <span className="faint sched-at">{r.home ? "vs" : "at"}</span>{" "}
        <ProgramLink id={r.opponent_id}>{r.opponent}</ProgramLink>
        {r.conference && <span className="conf-mark">Conf</span>}
        {r.rival && <span className="conf-mark rival-mark">Rival</span>}
      </span>
    ),
  },
  {
    key: "result",
    label: "Result",
    width: 110,
    render: (r) =>
      r.won === null ? null : (
        <span className="num">
          <span className={r.won ? "good" : "bad"}>{r.won ? "W" : "L"}</span> {r.runs_for}-{r.runs_against}
        </span>
      ),
  },
  { key: "rec", label: "Record", width: 80, align: "right", render: (r) => <span className="num muted">{r.record}</span> },
];
