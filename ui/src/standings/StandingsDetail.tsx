// The side panel for one standings line: odds now and on opening day, the
// résumé, the last ten games and the conference series still to play.
import { useEffect, useState } from "react";
import { api } from "../frame/api";
import { Skeleton } from "../frame/feedback";
import { EM_DASH, formatSigned } from "../format/format";
import { DetailPanel, KeyValues, Section } from "../frame/layout";
import { renamingView } from "../format/naming";
import { ProgramLink } from "../frame/ProgramLink";
import { useSchool, useSchoolTheme } from "../frame/school";
import type { ScheduleRow } from "../frame/shell/types";
import { lastTen, remainingSeries } from "./series";
import type { ConferenceStandings, PlacedRow, TeamOdds } from "./types";
import { formatOddsPct, formatRecord, formatRpi, OddsCell, ordinal } from "./widgets";

const oddsKeys: ReadonlyArray<keyof TeamOdds> = ["conf_title", "field", "cws"];
const oddsLabels = renamingView({ conf_title: "Conference title", field: "NCAA field", cws: "Omaha" });

function Change({ now, opening }: { now: number; opening: number }) {
  const c = Math.round(now * 100) - Math.round(opening * 100);
  if (c > 0) return <span className="good num">↑{c}</span>;
  if (c < 0) return <span className="bad num">↓{-c}</span>;
  return <span className="faint">{EM_DASH}</span>;
}

function useSchedule(programId: PlacedRow["program_id"], version: number): ScheduleRow[] | undefined {
  const [schedule, setSchedule] = useState<ScheduleRow[] | undefined>(undefined);
  useEffect(() => {
    let current = true;
    setSchedule(undefined);
    api.schedule<ScheduleRow[]>(programId).then(
      (rows) => current && setSchedule(rows),
      () => current && setSchedule([]),
    );
    return () => {
      current = false;
    };
  }, [programId, version]);
  return schedule;
}

export function StandingsDetail({
  row,
  conference,
  version,
  userProgramId,
}: {
  row: PlacedRow;
  conference: ConferenceStandings;
  version: number;
  userProgramId?: PlacedRow["program_id"] | null;
}) {
  const school = useSchool(row.program_id);
  const theme = useSchoolTheme();
  const schedule = useSchedule(row.program_id, version);
  const mine = row.program_id === userProgramId;
  const status = row.berth === "clinched" ? " · Clinched a berth" : row.berth === "out" ? " · Eliminated" : "";
  const nickname = typeof school?.nickname === "string" ? school.nickname : null;
  const odds = row.odds;
  const series = schedule ? remainingSeries(schedule) : [];
  const games = schedule ? lastTen(schedule) : [];
  const placeOf = new Map(conference.rows.map((r, i) => [r.program_id, { place: i + 1, row: r }]));

  return (
    <DetailPanel>
      <div className="standings-band school-band" style={theme(row.program_id)}>
        <span className="eyebrow">
          {ordinal(row.place)} in the {conference.abbrev}
          {status}
        </span>
        <div className="standings-band-school">
          <ProgramLink id={row.program_id} bare>
            {row.school}
          </ProgramLink>
        </div>
        {nickname && <div className="standings-band-nick">{nickname}</div>}
        <div className="standings-band-line num">
          {row.conf_w}-{row.conf_l} conf · {row.w}-{row.l} overall
          {row.rpi_rank !== null && ` · RPI ${row.rpi_rank}`}
        </div>
      </div>

      {odds && (
        <Section label="Odds">
          <table className="standings-odds">
            {odds.opening && (
              <thead>
                <tr>
                  <th />
                  <th className="al-right">Now</th>
                  <th className="al-right" colSpan={2}>
                    Opening Day
                  </th>
                </tr>
              </thead>
            )}
            <tbody>
              {oddsKeys.map((key) => {
                const label = oddsLabels[key];
                const opening = odds.opening?.[key];
                const now = odds.now[key];
                return (
                  <tr key={key}>
                    <td>{label}</td>
                    <td className="al-right">
                      <OddsCell value={now} mine={mine} />
                    </td>
                    {opening !== undefined && opening !== null && (
                      <>
                        <td className="al-right faint num">{formatOddsPct(opening)}</td>
                        <td className="al-right">{now !== null && <Change now={now} opening={opening} />}</td>
                      </>
                    )}
                  </tr>
                );
              })}
            </tbody>
          </table>
        </Section>
      )}

      {row.rpi_rank !== null && (
        <Section label="Résumé">
          <KeyValues
            items={[
              ["RPI", `${formatRpi(row.rpi)} · ${ordinal(row.rpi_rank)}`],
              ["Schedule strength", row.sos_rank === null ? EM_DASH : ordinal(row.sos_rank)],
              ["vs RPI top 50", formatRecord(row.vs_top50)],
              ...(row.power
                ? ([["Computer", `${formatSigned(row.power.rating ?? 0, 2)} · ${ordinal(row.power.rank)}`]] as const)
                : []),
            ]}
          />
        </Section>
      )}

      <Section label="Last 10">
        {schedule === undefined ? (
          <Skeleton rows={1} />
        ) : games.length === 0 ? (
          <p className="faint">No games played</p>
        ) : (
          <div className="last-ten">
            {games.map((g) => {
              const won = (g.runs_for ?? 0) > (g.runs_against ?? 0);
              const letter = won ? "W" : "L";
              return (
                <span
                  key={g.id}
                  className={won ? "last-ten-box win" : "last-ten-box loss"}
                  title={`${letter} ${g.runs_for}-${g.runs_against} ${g.home ? "vs" : "at"} ${g.opponent}`}
                >
                  {letter}
                </span>
              );
            })}
          </div>
        )}
      </Section>

      <Section label="Conference games left" count={row.conf_rem}>
        {schedule === undefined ? (
          <Skeleton rows={3} />
        ) : series.length === 0 ? (
          <p className="faint">Conference play complete</p>
        ) : (
          <ul className="series-left">
            {series.map((s, i) => {
              const there = placeOf.get(s.opponent_id);
              return (
                <li key={i}>
                  <span className="faint num">Wk {s.week}</span>
                  <span className="faint">{s.home ? "vs" : "at"}</span>
                  <span className="series-opponent" title={s.opponent}>
                    <ProgramLink id={s.opponent_id}>{s.opponent}</ProgramLink>
                  </span>
                  {there && (
                    <span className="faint num" title="Conference place and record">
                      {ordinal(there.place)} · {there.row.conf_w}-{there.row.conf_l}
                    </span>
                  )}
                  <span className="num">×{s.games}</span>
                </li>
              );
            })}
          </ul>
        )}
      </Section>
    </DetailPanel>
  );
}
