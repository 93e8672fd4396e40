// The report's series: one row per series with a chip per game; a chip opens
// that game's line score and the user's pitchers of record below the list.
import { useState, type CSSProperties } from "react";
import { api, type Id } from "../../frame/api";
import { ErrorText, Skeleton } from "../../frame/feedback";
import { formatInnings } from "../../format/format";
import { ProgramLink } from "../../frame/ProgramLink";
import { useSchoolTheme } from "../../frame/school";
import { useLoad } from "../../frame/useLoad";
import type { BoxScore } from "../box/boxScore";
import { LineScoreTable } from "../box/LineScore";
import { chipResult, verdictTone, type WeekSeries } from "./weekReportRules";

export const enterStyle = (ms: number): CSSProperties => ({ animationDelay: `${Math.round(ms)}ms` });

function GameBox({ gameId, programId }: { gameId: Id; programId: Id }) {
  const { data: box, error } = useLoad(() => api.boxScore<BoxScore>(gameId), gameId);
  if (error !== null) return <ErrorText error={error} />;
  if (!box) return <Skeleton rows={3} />;
  const ours = box.teams.find((t) => t.program_id === programId);
  const decided = ours?.pitching.filter((p) => p.decision !== null) ?? [];
  return (
    <div className="wk-box">
      <LineScoreTable box={box} />
      {decided.length > 0 && (
        <ul className="wk-box-arms">
          {decided.map((p) => (
            <li key={p.player_id} className="num">
              {p.decision} {p.name} {formatInnings(p.outs)} IP, {p.er} ER, {p.so} K
            </li>
          ))}
        </ul>
      )}
    </div>
  );
}

export function WeekResults({
  series,
  programId,
  at,
  step,
}: {
  series: readonly WeekSeries[];
  programId: Id;
  at: number;
  step: number;
}) {
  const [open, setOpen] = useState<Id | null>(null);
  const theme = useSchoolTheme();
  return (
    <section className="wk-section wk-in" style={enterStyle(at)}>
      <span className="eyebrow">Results</span>
      <ul className="wk-series">
        {series.map((s, i) => {
          const tone = verdictTone(s.games);
          return (
            <li
              key={`${s.week}-${s.opponent_id}-${s.games[0]?.game_id ?? i}`}
              className="wk-series-row school-edge wk-in"
              style={{ ...theme(s.opponent_id), ...enterStyle(at + (i + 1) * step) }}
            >
              <span className="wk-opp">
                <span className="faint">{s.home ? "vs" : "at"}</span> <ProgramLink id={s.opponent_id}>{s.opponent}</ProgramLink>
                {s.conference && <span className="conf-mark">Conf</span>}
                {s.rival && <span className="conf-mark rival-mark">Rival</span>}
              </span>
              <span className="wk-chips">
                {s.games.map((g) => {
                  const result = chipResult(g);
                  return (
                    <button
                      key={g.game_id}
                      type="button"
                      className={`wk-chip ${result.tone}`}
                      title={`${g.weekday}: box score`}
                      aria-pressed={open === g.game_id}
                      onClick={() => setOpen(open === g.game_id ? null : g.game_id)}
                    >
                      <span className="faint">{g.weekday}</span>
                      <b className={result.tone}>{result.text}</b>
                      <span className="num">
                        {g.runs_for}-{g.runs_against}
                      </span>
                    </button>
                  );
                })}
              </span>
              <span className={tone ? `wk-verdict ${tone}` : "wk-verdict"}>{s.verdict ?? ""}</span>
            </li>
          );
        })}
      </ul>
      {open !== null && <GameBox gameId={open} programId={programId} />}
    </section>
  );
}
