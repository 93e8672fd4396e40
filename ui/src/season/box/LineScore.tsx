// The score by innings: a grid of both teams, away first, with runs, hits
// and errors. `LineScoreTable` shows a played game's box score; the Game Day
// scoreboard uses the grid with the inning being played marked.
import type { CSSProperties, ReactNode } from "react";
import type { Id } from "../../frame/api";
import { ProgramLink } from "../../frame/ProgramLink";
import { useSchoolTheme } from "../../frame/school";
import type { BoxScore } from "./boxScore";

export interface LineScoreRow {
  programId: Id;
  label: ReactNode;
  /** The whole name, for a label that ends in an ellipsis. */
  title?: string;
  innings: readonly number[];
  runs: number;
  hits: number;
  errors: number;
  style?: CSSProperties;
  mine?: boolean;
}

export interface LineScoreGridProps {
  rows: readonly [LineScoreRow, LineScoreRow];
  /** The half being played: its cell is marked. */
  current?: { inning: number; top: boolean } | null;
  /** Once the game is over a half not played shows "x". */
  over: boolean;
  className?: string;
}

export function LineScoreGrid({ rows, current = null, over, className }: LineScoreGridProps) {
  const [away, home] = rows;
  const n = Math.max(9, away.innings.length, home.innings.length);
  const columns = Array.from({ length: n }, (_, k) => k);
  const cell = (row: LineScoreRow, side: 0 | 1, k: number): string => {
    const runs = row.innings[k];
    if (runs !== undefined) return String(runs);
    return over && side === 1 && k < away.innings.length ? "x" : "";
  };
  // Extra innings tighten the columns, and past that the grid scrolls in its own box
  // rather than pushing its panel wider.
  const long = n > 9;
  const classes = ["linescore", long ? "long" : "", className ?? ""].filter(Boolean).join(" ");
  const table = (
    <table className={classes}>
      <thead>
        <tr>
          <th />
          {columns.map((k) => (
            <th key={k} className="num">
              {k + 1}
            </th>
          ))}
          <th className="total">R</th>
          <th>H</th>
          <th>E</th>
        </tr>
      </thead>
      <tbody>
        {rows.map((row, side) => (
          <tr key={side} className={row.mine ? "school-row mine" : "school-row"} style={row.style}>
            <td className="team" title={row.title}>
              {row.label}
            </td>
            {columns.map((k) => {
              const now = current !== null && current.inning === k + 1 && current.top === (side === 0);
              return (
                <td key={k} className={now ? "num faint now" : "num faint"}>
                  {cell(row, side as 0 | 1, k)}
                </td>
              );
            })}
            <td className="num total">{row.runs}</td>
            <td className="num">{row.hits}</td>
            <td className="num">{row.errors}</td>
          </tr>
        ))}
      </tbody>
    </table>
  );
  return long ? <div className="linescore-scroll">{table}</div> : table;
}

export function LineScoreTable({ box, className }: { box: BoxScore; className?: string }) {
  const theme = useSchoolTheme();
  const row = (side: 0 | 1): LineScoreRow => {
    const team = box.teams[side];
    return {
      programId: team.program_id,
      label: (
        <ProgramLink id={team.program_id} bare>
          {team.school}
        </ProgramLink>
      ),
      title: team.school,
      innings: team.innings,
      runs: team.runs,
      hits: team.hits,
      errors: team.errors,
      style: theme(team.program_id),
    };
  };
  return <LineScoreGrid rows={[row(0), row(1)]} over className={className} />;
}
