// The score by innings: a grid of both teams, away first, with runs, hits
// and errors. `LineScoreTable` shows a played game's box score; the Game Day
// scoreboard uses the grid with the inning being played marked.
import { useLayoutEffect, useRef, useState, type CSSProperties, type ReactNode } from "react";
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

export function LineScoreGrid(props: LineScoreGridProps) {
  // A new set of figures starts the fit again from the roomiest grid.
  const figures = props.rows.map((row) => [row.innings.join(","), row.runs, row.hits, row.errors].join(";")).join("|");
  return <FittedGrid key={figures} {...props} />;
}

// Where the box is too narrow the grid steps down: its innings close up in two steps, then
// a game past nine innings goes on grids under one another, each closing up in turn.
const STEPS = [
  { tight: "", split: false },
  { tight: "tight", split: false },
  { tight: "tighter", split: false },
  { tight: "", split: true },
  { tight: "tight", split: true },
  { tight: "tighter", split: true },
] as const;

function FittedGrid({ rows, current = null, over, className }: LineScoreGridProps) {
  const [away, home] = rows;
  const n = Math.max(9, away.innings.length, home.innings.length);
  const cell = (row: LineScoreRow, side: 0 | 1, k: number): string => {
    const runs = row.innings[k];
    if (runs !== undefined) return String(runs);
    return over && side === 1 && k < away.innings.length ? "x" : "";
  };
  const fit = useSteps(n > 9 ? STEPS.length : 3);
  const { tight, split } = STEPS[fit.step]!;
  const classes = ["linescore", className ?? ""].filter(Boolean).join(" ");
  const table = (columns: readonly number[], totals: boolean, key?: number) => (
    <table key={key} className={classes}>
      <thead>
        <tr>
          <th />
          {columns.map((k) => (
            <th key={k} className="num">
              {k + 1}
            </th>
          ))}
          {totals && (
            <>
              <th className="total">R</th>
              <th>H</th>
              <th>E</th>
            </>
          )}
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
            {totals && (
              <>
                <td className="num total">{row.runs}</td>
                <td className="num">{row.hits}</td>
                <td className="num">{row.errors}</td>
              </>
            )}
          </tr>
        ))}
      </tbody>
    </table>
  );
  const grids = split ? splitInnings(n) : [range(0, n)];
  return (
    <div ref={fit.ref} className={["linescore-box", tight, split ? "split" : ""].filter(Boolean).join(" ")}>
      {grids.map((columns, k) => table(columns, k === grids.length - 1, k))}
    </div>
  );
}

const range = (from: number, to: number) => Array.from({ length: to - from }, (_, k) => from + k);

/** A long game's innings by grid: the first nine, then the extra innings shared evenly
 *  over grids of six at most, as their headings take two digits. */
function splitInnings(n: number): number[][] {
  const extras = n - 9;
  const parts = Math.ceil(extras / 6);
  return [range(0, 9), ...Array.from({ length: parts }, (_, k) => range(9 + Math.floor((k * extras) / parts), 9 + Math.floor(((k + 1) * extras) / parts)))];
}

/** The first of `steps` steps at which the box's grids fit: measured when the box changes
 *  width. `need` keeps the width each step took, so a wider box goes back a step without
 *  drawing it first. */
function useSteps(steps: number) {
  const ref = useRef<HTMLDivElement>(null);
  const [step, setStep] = useState(0);
  const need = useRef<number[]>([]);
  useLayoutEffect(() => {
    const box = ref.current;
    if (!box) return;
    const check = () => {
      const room = box.getBoundingClientRect().width;
      if (step > 0 && room >= need.current[step - 1]!) {
        setStep(step - 1);
        return;
      }
      if (step === steps - 1) return;
      const width = Math.max(0, ...[...box.children].map((table) => table.getBoundingClientRect().width));
      if (width > room + 0.1) {
        need.current[step] = width;
        setStep(step + 1);
      }
    };
    check();
    if (typeof ResizeObserver === "undefined") return;
    const observer = new ResizeObserver(check);
    observer.observe(box);
    return () => observer.disconnect();
  }, [steps, step]);
  return { ref, step };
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
