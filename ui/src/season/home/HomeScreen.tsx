// The season's front page: the week ahead, the record and RPI tiles, the last
// game, recent results, team leaders, the conference slice and the RPI list,
// the week's league notes, with the coach's mandate and both sides' national ranks.
import { useCallback, useMemo, useRef, useState } from "react";
import { api, type Id } from "../../frame/api";
import { ErrorText, Skeleton } from "../../frame/feedback";
import { FrameBody, Page, PageHeader } from "../../frame/layout";
import type { ScheduleRow, ShellScreenProps, StandingRow } from "../../frame/shell/types";
import { useKeptLoad } from "../../frame/useKeptLoad";
import { useLoad } from "../../frame/useLoad";
import { readEarly, takeEarly } from "../../frame/earlyReads";
import { BoxScorePanel, boxScoreKey } from "../box/BoxScorePanel";
import type { BoxScore } from "../box/boxScore";
import { ConferencePanel, LastGame, LeagueNotes, Recent, RpiPanel, TeamLeaders, type WeekNote } from "./HomeColumns";
import { playedGames, type HomeWeek, type LeaderCategory, type RpiMove } from "./homeData";
import type { Mandate } from "./homeExtras";
import { HomeTiles } from "./HomeTiles";
import { readWeekAheadEarly, WeekAhead } from "./WeekAhead";

const boxKey = boxScoreKey;

type Props = Pick<
  ShellScreenProps,
  | "programId"
  | "conference"
  | "year"
  | "roster"
  | "eyebrow"
  | "actions"
  | "version"
  | "standings"
  | "standingsError"
  | "currentSchedule"
> & {
  week: number;
  onScoreboard: () => void;
};

export function HomeScreen(props: Props) {
  const { programId, conference, year, roster, week, eyebrow, actions, version, onScoreboard } = props;
  // The shown replies stay up while a new week loads; the RPI moves are the week's own.
  const key = `${programId}:${year}:${week}:${version}`;
  // The reads that wait on a reply (the box of a new last game, the week ahead's when it
  // is not drawn yet) go out as soon as that reply is in, ahead of drawing it.
  const drawn = useRef<{ box: Id | undefined; weekAhead: boolean }>({ box: undefined, weekAhead: false });
  // The shell's schedule of this state stands for Home's own read, so the box of the last
  // game leaves with the other reads instead of after the schedule's reply.
  const shellSchedule = useRef(props.currentSchedule);
  shellSchedule.current = props.currentSchedule;
  const schedule = useKeptLoad(() => {
    const held = shellSchedule.current;
    const withBox = (rows: ScheduleRow[]) => {
      const last = playedGames(rows).at(-1);
      if (last && last.id !== drawn.current.box) readEarly(boxKey(last.id), () => api.boxScore(last.id));
      return rows;
    };
    return held ? Promise.resolve(withBox(held as ScheduleRow[])) : api.schedule<ScheduleRow[]>(programId).then(withBox);
  }, key);
  // The shell holds the standings of this state already.
  const standings = { data: props.standings, error: props.standingsError };
  const homeWeek = useKeptLoad(
    () =>
      api.homeWeek<HomeWeek>(programId).then((week) => {
        if (!drawn.current.weekAhead) readWeekAheadEarly(week.games, programId, version);
        return week;
      }),
    key,
  );
  const leaders = useKeptLoad(
    () => api.leaders<{ batting: LeaderCategory[]; pitching: LeaderCategory[] }>({ kind: "season", year }, { kind: "program", id: programId }),
    key,
  );
  const moves = useLoad(() => api.rpiMoves<RpiMove[]>(week), key);
  const mandate = useKeptLoad(() => api.mandate<Mandate | null>(), key);
  const notes = useKeptLoad(() => api.weekNotes<WeekNote[]>(week), key);
  const [detail, setDetail] = useState<Id | null>(null);

  const played = useMemo(() => playedGames(schedule.data ?? []), [schedule.data]);
  const lastGame = played[played.length - 1];
  drawn.current = { box: lastGame?.id, weekAhead: (homeWeek.data?.games.length ?? 0) > 0 };
  const box = useKeptLoad(
    () => takeEarly(boxKey(lastGame!.id), () => api.boxScore<BoxScore>(lastGame!.id)),
    String(lastGame?.id),
    lastGame !== undefined,
  );
  const rows = useMemo(() => {
    const map = new Map<Id, StandingRow>();
    for (const g of standings.data ?? []) for (const r of g.rows) map.set(r.program_id, r);
    return map;
  }, [standings.data]);
  const toggle = useCallback((id: Id) => setDetail((open) => (open === id ? null : id)), []);

  const errors = [schedule, standings, homeWeek, leaders, moves].map((r) => r.error).filter((e) => e !== null);
  // Each part draws on its own reply; a pending one holds its place with a skeleton.
  const pending = (load: { data: unknown; error: unknown }) => load.data === undefined && !load.error;
  const group = standings.data?.find((g) => g.abbrev === conference);
  const panel = detail !== null ? <BoxScorePanel gameId={detail} programId={programId} onClose={() => setDetail(null)} /> : undefined;

  return (
    <FrameBody detail={panel}>
      <Page className="home">
        <PageHeader eyebrow={eyebrow} title="Home">
          {actions}
        </PageHeader>
        {errors.length > 0 && <ErrorText error={errors[0]} />}
        {pending(homeWeek) && <Skeleton rows={3} />}
        {homeWeek.data && homeWeek.data.games.length > 0 && (
          <WeekAhead games={homeWeek.data.games} programId={programId} rows={rows} schedule={schedule.data ?? []} version={version} />
        )}
        {pending(standings) && <Skeleton rows={2} />}
        {standings.data && (
          <HomeTiles
            programId={programId}
            row={rows.get(programId)}
            played={played}
            week={homeWeek.data}
            moves={moves.data}
            mandate={mandate.error ? null : mandate.data}
            programs={rows.size}
          />
        )}
        <div className="home-grid">
          {/* Before the first game the column of played games holds nothing: the other takes the row. */}
          {(pending(schedule) || played.length > 0 || (leaders.data && !schedule.data)) && (
            <div className="home-col">
              {pending(schedule) && <Skeleton rows={6} />}
              {lastGame && <LastGame game={lastGame} box={box.data} programId={programId} roster={roster} onBox={() => toggle(lastGame.id)} />}
              {played.length > 0 && <Recent played={played} open={detail} onToggle={toggle} />}
              {leaders.data && !(schedule.data && played.length === 0) && <TeamLeaders reply={leaders.data} roster={roster} />}
            </div>
          )}
          <div className="home-col">
            {pending(standings) && <Skeleton rows={6} />}
            {group && <ConferencePanel group={group} programId={programId} />}
            {standings.data && <RpiPanel groups={standings.data} moves={moves.data} programId={programId} onScoreboard={onScoreboard} />}
            {!notes.error && notes.data && <LeagueNotes notes={notes.data} />}
          </div>
        </div>
      </Page>
    </FrameBody>
  );
}
