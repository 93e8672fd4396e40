// The final: the line score, both scores with the loser faded, and the
// pitchers of record.
import { ScoreBug } from "../season/box/ScoreBug";
import { fullName, type GameView } from "./gameView";
import { Scoreboard } from "./Scoreboard";
import { tallyOf } from "./staging";

/** "W: A · L: B · S: C", for the decisions present. */
export function pitchersOfRecord(view: GameView): string {
  const lines = view.state.teams.flatMap((t) => t.pitching);
  return (["W", "L", "S"] as const)
    .flatMap((decision) => {
      const line = lines.find((l) => l.decision === decision);
      return line ? [`${decision}: ${fullName(view, line.player_id)}`] : [];
    })
    .join(" · ");
}

export function FinalFace({ view }: { view: GameView }) {
  const side = (k: 0 | 1) => ({ ...view.teams[k], runs: view.state.teams[k].runs });
  const record = pitchersOfRecord(view);
  return (
    <>
      <Scoreboard view={view} tally={tallyOf(view.state)} />
      <section className="gd-final" aria-label="Final score">
        <ScoreBug teams={[side(0), side(1)]} className="gd-final-bug" />
        {record && <p className="gd-record">{record}</p>}
      </section>
    </>
  );
}
