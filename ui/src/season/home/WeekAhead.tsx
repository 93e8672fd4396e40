// The program's coming week: the series, the other games and both sides'
// probable starters.
import { api, type Id } from "../../frame/api";
import { Section } from "../../frame/layout";
import { classYearIndex, faceFromKey, faceKey, Portrait, schoolMark } from "../../portrait";
import { PlayerLink } from "../../frame/ProfileProvider";
import { ProgramLink } from "../../frame/ProgramLink";
import { SchoolMark, useSchool, useSchoolTheme } from "../../frame/school";
import { formatPer27 } from "../../format/format";
import type { ScheduleRow, StandingRow } from "../../frame/shell/types";
import { readEarly, takeEarly } from "../../frame/earlyReads";
import { useLoad } from "../../frame/useLoad";
import { stageWeek } from "../box/BoxScorePanel";
import { useGamePreview } from "../preview/GamePreview";
import type { StarterLine } from "../preview/preview";
import { splitSeries, type RankedRow, type WeekGame } from "./homeData";
import { RankTape, ranksKey, useRankRows } from "./RankTape";

function sideSummary(row: RankedRow | undefined): string {
  if (!row) return "0-0";
  const parts = [`${row.w}-${row.l}`];
  if (row.conf_w + row.conf_l > 0) parts.push(`${row.conf_w}-${row.conf_l} conf`);
  if (typeof row.rpi_rank === "number") parts.push(`RPI ${row.rpi_rank}`);
  return parts.join(" · ");
}

function Side({ id, row, link }: { id: Id; row: RankedRow | undefined; link: boolean }) {
  const theme = useSchoolTheme();
  const school = useSchool(id)?.school ?? row?.school ?? "";
  return (
    <div className="home-side" style={theme(id)}>
      <span className="home-side-bar" aria-hidden="true" />
      <div className="home-side-text">
        <span className="home-side-name">{link ? <ProgramLink id={id} bare>{school}</ProgramLink> : school}</span>
        <span className="sub muted">{sideSummary(row)}</span>
      </div>
    </div>
  );
}

export function StarterChip({ line, programId }: { line: StarterLine; programId: Id }) {
  const school = useSchool(programId);
  const name = `${line.first_name} ${line.last_name}`;
  return (
    <div className="home-starter">
      <Portrait
        face={faceFromKey(faceKey({ ...line, id: line.player_id }))}
        size={40}
        colors={school?.colors}
        mark={school ? schoolMark(school.school) : undefined}
        year={classYearIndex(line.class)}
        backdrop
        title={`${name} portrait`}
        later
      />
      <div className="home-starter-text">
        <span>
          <SchoolMark id={programId} />
          <PlayerLink id={line.player_id}>{`${line.first_name.charAt(0)}. ${line.last_name}`}</PlayerLink>
        </span>
        <span className="sub faint">
          {line.throws}HP · {line.w}-{line.l} · {formatPer27(line.er, line.outs)}
        </span>
      </div>
    </div>
  );
}

/** The key under which Home may start the opponent's schedule early. */
export const scheduleKey = (id: Id, version: unknown) => `schedule:${id}:${String(version)}`;

/** Starts the reads of the week ahead as soon as Home has the week's games. */
export function readWeekAheadEarly(games: readonly WeekGame[], programId: Id, version: unknown): void {
  const opponent = splitSeries(games).series[0]?.opponent_id;
  if (opponent === undefined) return;
  for (const id of [programId, opponent]) readEarly(ranksKey(id, version), () => api.teamRanks(id));
  readEarly(scheduleKey(opponent, version), () => api.schedule(opponent));
}

export function WeekAhead({
  games,
  programId,
  rows,
  schedule,
  version,
}: {
  games: WeekGame[];
  programId: Id;
  rows: ReadonlyMap<Id, StandingRow>;
  schedule: readonly ScheduleRow[];
  version: unknown;
}) {
  const openPreview = useGamePreview();
  const theme = useSchoolTheme();
  const { series, others } = splitSeries(games);
  const first = series[0];
  const heading =
    (first.stage === "regular"
      ? `Week ${first.week} · ${games.length} ${games.length === 1 ? "game" : "games"}`
      : stageWeek(first.stage, first.week)) + (first.conference ? " · Conference" : "");
  const opponent = first.opponent_id;
  const ranks = useRankRows(programId, opponent, version);
  const theirSchedule = useLoad(
    () => takeEarly(scheduleKey(opponent, version), () => api.schedule<ScheduleRow[]>(opponent)),
    [opponent, version],
  );
  return (
    <Section label="The week ahead">
      <div className="home-week">
        <div className="home-week-band school-band" style={theme(programId)}>
          <div className="home-week-top">
            <span className="eyebrow">{heading}</span>
            {others.map((g) => (
              <span key={g.game_id} className="eyebrow faint">
                {g.weekday} {g.home ? "vs" : "at"} {rows.get(g.opponent_id)?.school ?? ""}
              </span>
            ))}
          </div>
          <div className="home-matchup">
            <Side id={programId} row={rows.get(programId)} link={false} />
            <span className="eyebrow">{first.home ? "vs" : "at"}</span>
            <Side id={opponent} row={rows.get(opponent)} link />
          </div>
        </div>
        <div className={ranks ? "home-week-body" : "home-week-body single"}>
          <div className="home-week-starters">
            <span className="eyebrow">Probable starters</span>
            <div className="home-starters" style={{ gridTemplateColumns: `repeat(${Math.min(4, series.length)}, minmax(0, 1fr))` }}>
              {series.map((g) => (
                <div
                  key={g.game_id}
                  className="gd-card home-starter-card"
                  role="button"
                  tabIndex={0}
                  aria-label={`${g.weekday} game preview`}
                  onClick={() => openPreview(g.game_id)}
                  onKeyDown={(event) => {
                    if (event.key === "Enter" || event.key === " ") {
                      event.preventDefault();
                      openPreview(g.game_id);
                    }
                  }}
                >
                  <span className="eyebrow">{g.weekday}</span>
                  <StarterChip line={g.ours} programId={programId} />
                  <StarterChip line={g.theirs} programId={g.opponent_id} />
                </div>
              ))}
            </div>
          </div>
          {ranks && (
            <RankTape
              rows={ranks}
              programId={programId}
              opponent={opponent}
              home={first.home}
              schedule={schedule}
              opponentSchedule={theirSchedule.error ? undefined : theirSchedule.data}
            />
          )}
        </div>
      </div>
    </Section>
  );
}
