// The program's schedule rows with their running record, and the columns
// shared by every schedule table.
import type { Column } from "../../controls/DataTable";
import { ProgramLink } from "../../frame/ProgramLink";
import type { ScheduleRow } from "../../frame/shell/types";
import { renamingView } from "../../format/naming";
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

const stageShort = renamingView({ conference: "Conf T", regional: "Regional", super: "Super", cws: "CWS", final: "Finals" });

/**
 * The week column's text: the bare week number, or a postseason stage's short name (a renamed
 * one longer than eight letters reads as its last word) with the full name as its title.
 */
export function weekCell(row: Pick<ScheduleRow, "stage" | "week">): { text: string; title?: string } {
  if (row.stage === "regular") return { text: String(row.week) };
  const title = stageWeek(row.stage, row.week);
  const short = Object.hasOwn(stageShort, row.stage) ? stageShort[row.stage as keyof typeof stageShort] : title;
  return { text: short.length > 8 ? short.split(" ").pop()! : short, title };
}

/** A mark beside the opponent's name; a one-letter one when the column gives way. */
function Tag({ className, long, short, title }: { className?: string; long: string; short: string; title: string }) {
  return (
    <span className={className ? `conf-mark dt-tag ${className}` : "conf-mark dt-tag"} title={title}>
      <span className="tag-long">{long}</span>
      <span className="tag-short">{short}</span>
    </span>
  );
}

export const scheduleColumns: ReadonlyArray<Column<ScheduleEntry>> = [
  {
    key: "wk",
    label: "Wk",
    title: "Week",
    render: (r) => {
      const { text, title } = weekCell(r);
      return (
        <span className="muted" title={title}>
          {text}
        </span>
      );
    },
  },
  { key: "day", label: "Day", render: (r) => <span className="muted">{r.weekday}</span> },
  {
    key: "opp",
    label: "Opponent",
    main: true,
    // "vs", the swatch and the one-letter marks share the cell with the name's twelve letters.
    floor: 24,
    render: (r) => (
      <span className="sched-opp">
        <span className="faint sched-at">{r.home ? "vs" : "at"}</span>{" "}
        <ProgramLink id={r.opponent_id}>{r.opponent}</ProgramLink>
        {r.conference && <Tag long="Conf" short="C" title="Conference game" />}
        {r.rival && <Tag className="rival-mark" long="Rival" short="R" title="Rivalry game" />}
      </span>
    ),
  },
  {
    key: "result",
    label: "Result",
    render: (r) =>
      r.won === null ? null : (
        <span className="num">
          <span className={r.won ? "good" : "bad"}>{r.won ? "W" : "L"}</span> {r.runs_for}-{r.runs_against}
        </span>
      ),
  },
  { key: "rec", label: "Record", align: "right", render: (r) => <span className="num muted">{r.record}</span> },
];
