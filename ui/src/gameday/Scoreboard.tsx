// The Game Day scoreboard: the line score of both teams from a frame's
// tally, the half being played and its outs.
import { teamThemeStyle } from "../frame/theme";
import { LineScoreGrid, type LineScoreRow } from "../season/box/LineScore";
import type { GameView } from "./gameView";
import type { Tally } from "./staging";

export function Scoreboard({ view, tally }: { view: GameView; tally: Tally }) {
  const row = (side: 0 | 1): LineScoreRow => {
    const team = view.teams[side];
    return {
      programId: team.program_id,
      label: team.school,
      innings: tally.innings[side],
      runs: tally.runs[side],
      hits: tally.hits[side],
      errors: tally.errors[side],
      style: teamThemeStyle(team.colors),
      mine: view.user_side === side,
    };
  };
  const on = !tally.over;
  return (
    <div className="gd-scoreboard">
      <LineScoreGrid
        rows={[row(0), row(1)]}
        current={on ? { inning: tally.inning, top: tally.top } : null}
        over={tally.over}
        className="gd-linescore"
      />
      {on && (
        <div className="gd-half" aria-label={`${tally.top ? "Top" : "Bottom"} ${tally.inning}, ${tally.outs} out`}>
          <span className="gd-inning num">
            {tally.top ? "▲" : "▼"} {tally.inning}
          </span>
          <span className="gd-outs" aria-hidden="true">
            {[0, 1, 2].map((k) => (
              <span key={k} className={k < tally.outs ? "on" : undefined} />
            ))}
          </span>
          <span className="eyebrow">Out</span>
        </div>
      )}
    </div>
  );
}
