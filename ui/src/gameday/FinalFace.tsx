// The final: the line score, both scores with the loser faded, and the
// pitchers of record.
import { ProgramLink } from "../frame/ProgramLink";
import { teamThemeStyle } from "../frame/theme";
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
  const runs = view.state.teams.map((t) => t.runs);
  const high = Math.max(...runs);
  const record = pitchersOfRecord(view);
  return (
    <>
      <Scoreboard view={view} tally={tallyOf(view.state)} />
      <section className="gd-final" aria-label="Final score">
        {view.teams.map((team, side) => (
          <div
            key={side}
            className={runs[side]! < high ? "gd-final-team lost school-edge" : "gd-final-team school-edge school-wash"}
            style={teamThemeStyle(team.colors)}
          >
            <span className="gd-final-school">
              <ProgramLink id={team.program_id} bare>
                {team.school}
              </ProgramLink>
            </span>
            <span className="num">{runs[side]}</span>
          </div>
        ))}
        {record && <p className="gd-record">{record}</p>}
      </section>
    </>
  );
}
