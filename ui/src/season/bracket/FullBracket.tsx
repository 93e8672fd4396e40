// One bracket in full: its teams in seed order and a bug for every game.
import type { ReactNode } from "react";
import type { Id } from "../../frame/api";
import { ProgramLink } from "../../frame/ProgramLink";
import { useSchoolTheme } from "../../frame/school";
import { bracketPlayed, bugLabel, isOut, type Bracket, type BracketGame } from "./brackets";

export interface GameOpen {
  onPlayed: (gameId: Id) => void;
  onPreview: (gameId: Id) => void;
}

function GameBug({ bracket, game, programId, open }: { bracket: Bracket; game: BracketGame; programId: Id; open: GameOpen }) {
  const theme = useSchoolTheme();
  const played = bracketPlayed(game);
  const school = (id: Id) => bracket.teams.find((t) => t.program_id === id)?.school ?? "";
  const sides = [
    { id: game.away_id, runs: game.away_runs, other: game.home_runs },
    { id: game.home_id, runs: game.home_runs, other: game.away_runs },
  ];
  return (
    <button
      type="button"
      className={played ? "bug" : "bug pending"}
      onClick={() => (played ? open.onPlayed(game.id) : open.onPreview(game.id))}
    >
      <span className="bug-label eyebrow">{bugLabel(bracket.format, game.slot)}</span>
      {sides.map((s) => {
        const cls = [
          "bug-team school-edge",
          played ? ((s.runs as number) > (s.other as number) ? "won school-wash" : "lost") : "",
          s.id === programId ? "user" : "",
        ]
          .filter(Boolean)
          .join(" ");
        return (
          <span key={s.id} className={cls} style={theme(s.id)}>
            <span className="bug-school">{school(s.id)}</span>
            <span className="num">{s.runs ?? ""}</span>
          </span>
        );
      })}
    </button>
  );
}

export function FullBracket({
  bracket,
  programId,
  title,
  help,
  open,
}: {
  bracket: Bracket;
  programId: Id;
  title: ReactNode;
  help: ReactNode;
  open: GameOpen;
}) {
  const theme = useSchoolTheme();
  return (
    <div className="bracket-full" id={`bracket-${bracket.id}`}>
      <div className="bracket-row-heading">
        <span className="bracket-row-title">{title}</span>
        {help}
      </div>
      <table className={bracket.champion_id !== null ? "bracket-teams decided" : "bracket-teams"}>
        <tbody>
          {bracket.teams.map((t) => {
            const cls = [
              bracket.champion_id === t.program_id ? "champion" : "",
              t.program_id === programId ? "user" : "",
              isOut(bracket, t) ? "out" : "",
            ]
              .filter(Boolean)
              .join(" ");
            return (
              <tr key={t.program_id} className={cls} style={theme(t.program_id)}>
                {bracket.teams.length > 2 && <td className="seed num faint">{t.seed}</td>}
                <td className="bt-school">
                  <ProgramLink id={t.program_id}>{t.school}</ProgramLink>
                </td>
                <td className="num">
                  {t.w}-{t.l}
                </td>
              </tr>
            );
          })}
        </tbody>
      </table>
      {bracket.games.length > 0 && (
        <div className="bugs">
          {bracket.games.map((g) => (
            <GameBug key={g.id} bracket={bracket} game={g} programId={programId} open={open} />
          ))}
        </div>
      )}
    </div>
  );
}
