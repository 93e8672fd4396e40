// Both teams' runs, away first, the losing side faded; named for assistive
// technology as "away runs, home runs".
import type { Id } from "../../frame/api";
import { ProgramLink } from "../../frame/ProgramLink";
import { useSchoolTheme } from "../../frame/school";

export interface ScoreSide {
  program_id: Id;
  school: string;
  runs: number;
}

export function ScoreBug({ teams, className }: { teams: readonly [ScoreSide, ScoreSide]; className?: string }) {
  const theme = useSchoolTheme();
  const [away, home] = teams;
  const high = Math.max(away.runs, home.runs);
  return (
    <div
      className={className ? `scorebug ${className}` : "scorebug"}
      aria-label={`${away.school} ${away.runs}, ${home.school} ${home.runs}`}
    >
      {teams.map((team, side) => (
        <div
          key={side}
          className={team.runs < high ? "lost school-edge" : "school-edge school-wash"}
          style={theme(team.program_id)}
        >
          <span className="scorebug-team">
            <ProgramLink id={team.program_id} bare>
              {team.school}
            </ProgramLink>
          </span>
          <span className="num">{team.runs}</span>
        </div>
      ))}
    </div>
  );
}
