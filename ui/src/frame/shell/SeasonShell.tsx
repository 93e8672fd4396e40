// The frame of every screen of a save with a program: navigation, phase
// actions, the current game state and the version that reloads panels.
import { useCallback, useEffect, useMemo, useRef, useState, type ComponentType, type ReactNode } from "react";
import { api, type GameState, type Id, type Unlock } from "../api";
import { ConferenceLinkProvider } from "../ConferenceLink";
import { takePhaseHint, type PhaseHint } from "../hints";
import { useNavigationPosition } from "../navigationPosition";
import { ProfileProvider } from "../ProfileProvider";
import { ProgramLinkProvider } from "../ProgramLink";
import { useScreens, type ScreenTable } from "../root/screenTable";
import { SchoolDirectory, type School } from "../school";
import { SettingsDialog } from "../SettingsDialog";
import { useTeamTheme } from "../theme";
import { ToastProvider, useToast } from "../../dialogs/toasts";
import { displayWeek, eyebrowBase, withRecord } from "./eyebrow";
import { effectiveView, navEntries, preseasonTasks } from "./navigation";
import { Navigation } from "./Navigation";
import { PhaseActions } from "./PhaseActions";
import { PhaseHintNote } from "./PhaseHint";
import { HeldUnlocks } from "./heldUnlocks";
import { gameDayOf, startView } from "./phases";
import { readVisits, writeVisits } from "./preseasonVisits";
import { ShellHome } from "./ShellHome";
import { Sidebar } from "./Sidebar";
import type { Leftovers, PhaseAction, Place, ScheduleRow, ShellScreenProps, ViewKey } from "./types";
import { withStandIns } from "./actionStandIns";
import { useShellData } from "./useShellData";
import { dropPrimed, primedKeys, primeRead } from "./primedReads";
import { pendingReport, reportWeek, reportWillOpen, resultToast, weeksToReport } from "./weekReport";

const PAGE_VIEWS: ReadonlySet<ViewKey> = new Set(["program", "my-program", "conference"]);
const TASK_KEYS: ReadonlySet<string> = new Set(preseasonTasks.map((t) => t.key));

function hasScreen(screens: ScreenTable, game: GameState, view: ViewKey): boolean {
  return screenFor(screens, game, view) !== undefined;
}

function screenFor(screens: ScreenTable, game: GameState, view: ViewKey): ComponentType<ShellScreenProps> | undefined {
  if (view === "phase") return screens.phases[game.phase];
  if (view === "schedule") return game.phase === "preseason" ? screens.scheduleSwaps : screens.views.schedule;
  return screens.views[view];
}

function Shell({ initial, onExit }: { initial: GameState; onExit: () => void }) {
  const screens = useScreens();
  const toast = useToast();
  const position = useNavigationPosition();

  const [game, setGame] = useState(initial);
  const gameRef = useRef(initial);
  const [view, setView] = useState<ViewKey>(() => startView(initial) as ViewKey);
  const [programTarget, setProgramTarget] = useState<Id | null>(null);
  const [conferenceTarget, setConferenceTarget] = useState<string | null>(null);
  const [conferenceTab, setConferenceTab] = useState("overview");
  const [history, setHistory] = useState<Place[]>([]);
  const [version, setVersion] = useState(0);
  const [busyLabel, setBusyLabel] = useState<string | null>(null);
  const [actionError, setActionError] = useState<unknown>(null);
  const [budgetDirty, setBudgetDirty] = useState(false);
  const [leftovers, setLeftovers] = useState<Leftovers>({ pitches: 0, scouts: 0 });
  const [childBusy, setChildBusy] = useState(false);
  const [visited, setVisited] = useState<string[]>(() => readVisits(initial.save_id, initial.year));
  const [weekReport, setWeekReport] = useState<{ from: number; to: number } | null>(null);
  const [settingsOpen, setSettingsOpen] = useState(false);
  const [hint, setHint] = useState<(PhaseHint & { phase: string }) | null>(null);

  const programId = game.user_program_id as Id;
  const has = useCallback((v: ViewKey) => hasScreen(screens, game, v), [screens, game]);
  const data = useShellData(programId, game.phase, version, {
    schedule: screens.phaseActions !== undefined,
    training: screens.views.training !== undefined,
    lineup: screens.views.lineup !== undefined,
    career: screens.views.evaluation !== undefined,
  });
  const program = data.roster?.program ?? null;
  useTeamTheme(program?.colors);

  const shown = effectiveView(game, view, has);
  const place: Place = { view: shown, program: programTarget, conference: conferenceTarget, tab: conferenceTab };
  const placeRef = useRef(place);
  placeRef.current = place;

  const bump = useCallback(() => setVersion((v) => v + 1), []);

  const held = useRef(new HeldUnlocks());
  const showUnlocks = useCallback(
    (unlocks: readonly Unlock[]) => {
      for (const unlock of unlocks) {
        toast({ title: `Achievement · ${unlock.name}`, body: unlock.description, tone: "good" });
      }
    },
    [toast],
  );
  const onRevealed = useCallback((keys: readonly string[]) => showUnlocks(held.current.reveal(keys)), [showUnlocks]);

  const apply = useCallback(
    (next: GameState) => {
      const previous = gameRef.current;
      if (next.phase !== previous.phase) {
        setView(startView(next) as ViewKey);
        if (previous.phase === "postseason_wrap") showUnlocks(held.current.release());
      }
      const day = gameDayOf(next);
      if (day && day.game_id !== gameDayOf(previous)?.game_id) setView("game");
      gameRef.current = next;
      setGame(next);
      setVersion((v) => v + 1);
      api.takeUnlocks().then(
        (unlocks) => showUnlocks(held.current.take(unlocks, next, (v) => hasScreen(screens, next, v))),
        () => {},
      );
    },
    [screens, showUnlocks],
  );

  // Asks for what the screen the new state opens shows, ahead of the reloads the new
  // version sends: the weekly report, or the pregame of a new game day.
  const primeNextScreen = (previous: GameState, next: GameState) => {
    const weeks = screens.weekReport && reportWillOpen(previous, next) ? pendingReport(next) : null;
    const day = gameDayOf(next);
    if (weeks) primeRead(primedKeys.weekReport(weeks.from, weeks.to), () => api.seasonWeekReport(weeks.from, weeks.to));
    else if (day && day.game_id !== gameDayOf(previous)?.game_id && !day.started) {
      primeRead(primedKeys.gameDay(day.game_id), () => api.gameDay({ starter: null, order: null }));
    } else dropPrimed();
  };

  const runAction = async (action: PhaseAction) => {
    if (!action.run) return;
    setBusyLabel(action.label);
    setActionError(null);
    try {
      // The shell's schedule of this state stands for the one before the games, when it has it.
      const before = action.sim ? (data.currentSchedule ?? (await api.schedule<ScheduleRow[]>(programId))) : null;
      const previous = gameRef.current;
      const next = await action.run();
      primeNextScreen(previous, next);
      apply(next);
      // The weekly report stands in for the toast only where it exists to open.
      if (before && !(screens.weekReport && reportWillOpen(previous, next))) {
        const after = await api.schedule<ScheduleRow[]>(programId);
        const summary = resultToast(before, after);
        if (summary) toast({ ...summary, kind: "result" });
      }
    } catch (failure) {
      setActionError(failure ?? "failed");
    } finally {
      setBusyLabel(null);
    }
  };

  const go = (action: PhaseAction) => {
    if (action.open) action.open();
    else if (action.go) setView(action.go);
    else void runAction(action);
  };

  const push = () => {
    const current = placeRef.current;
    setHistory((list) => (PAGE_VIEWS.has(current.view) ? [...list, current] : [current]));
  };

  const programView = (id: Id): ViewKey => (id === programId ? "my-program" : "program");
  const canOpenProgram = (id: Id) => hasScreen(screens, game, programView(id));

  const openProgram = (id: Id) => {
    const current = placeRef.current;
    const target = programView(id);
    if (!hasScreen(screens, gameRef.current, target)) return;
    if (current.view === target && (target === "my-program" || current.program === id)) return;
    push();
    if (target === "program") setProgramTarget(id);
    setView(target);
  };

  const openConference = (target: Id | string) => {
    const abbrev =
      typeof target === "number"
        ? api
            .recordsMeta<{ conferences: Array<{ id: Id; abbrev: string }> }>()
            .then((meta) => meta.conferences.find((c) => c.id === target)?.abbrev ?? null)
        : Promise.resolve(target);
    abbrev.then(
      (found) => {
        if (found === null) {
          setActionError("Conference unavailable");
          return;
        }
        const current = placeRef.current;
        if (current.view === "conference" && current.conference === found) return;
        push();
        setConferenceTarget(found);
        setConferenceTab("overview");
        setView("conference");
      },
      (failure: unknown) => setActionError(failure),
    );
  };

  const back = () => {
    const last = history[history.length - 1];
    if (!last) {
      setView("home");
      return;
    }
    setHistory(history.slice(0, -1));
    setView(last.view);
    setProgramTarget(last.program);
    setConferenceTarget(last.conference);
    setConferenceTab(last.tab);
  };

  const choose = (key: ViewKey) => {
    if (key === "my-program" && shown !== "my-program") setHistory([placeRef.current]);
    setView(key);
  };

  // An open weekly report belongs to the place it opened on.
  useEffect(() => setWeekReport(null), [shown, programTarget, conferenceTarget]);

  useEffect(() => {
    const weeks = weeksToReport(game);
    if (weeks) setWeekReport(weeks);
  }, [game]);

  // One hint at a time: a new phase's hint takes the place of the last one, which goes
  // with its phase.
  useEffect(() => {
    const phase = game.phase;
    const taken = takePhaseHint(phase, has);
    setHint((current) => (taken ? { ...taken, phase } : current?.phase === phase ? current : null));
  }, [game.phase, has]);

  useEffect(() => setVisited(readVisits(game.save_id, game.year)), [game.save_id, game.year]);

  useEffect(() => {
    if (game.phase !== "preseason" || !TASK_KEYS.has(shown) || visited.includes(shown)) return;
    const next = [...visited, shown];
    setVisited(next);
    writeVisits(game.save_id, game.year, next);
  }, [game.phase, game.save_id, game.year, shown, visited]);

  const done = {
    positions: visited.includes("positions"),
    training: data.picksLeft === 0,
    lineup: data.lineupSet || visited.includes("lineup"),
    schedule: visited.includes("schedule"),
  };

  const week = screens.weekReport ? reportWeek(game, data.schedule) : null;
  const weekAction: PhaseAction | null =
    week === null ? null : { label: `Week ${week} Report`, icon: "news", open: () => setWeekReport({ from: week, to: week }) };
  const actionInput = {
    game,
    view: shown,
    has,
    picksLeft: data.picksLeft ?? 0,
    done,
    lineupSet: data.lineupSet,
    budgetDirty,
    coachPoints: data.coachPoints,
    schedule: data.schedule,
    leftovers,
    weekReport: weekAction,
  };
  const reaches = (action: PhaseAction) =>
    (action.go === undefined || effectiveView(game, action.go, has) === action.go) &&
    (action.opens === undefined || has(action.opens));
  const actionList = withStandIns(
    screens.phaseActions?.(actionInput) ?? [],
    screens.phaseAdvance?.(actionInput) ?? null,
    reaches,
  );

  const actions = (
    <PhaseActions
      actions={actionList}
      busyLabel={busyLabel}
      locked={childBusy}
      error={actionError ?? data.error}
      onRun={(action) => void runAction(action)}
      onGo={go}
    />
  );

  const base = eyebrowBase(game);
  const programs = data.programs;
  const schools = useMemo(() => (programs ?? []) as unknown as School[], [programs]);
  const prestigeRank =
    programs && program
      ? { rank: 1 + programs.filter((p) => p.prestige > program.prestige).length, of: programs.length }
      : null;
  const rosterChange = () => {
    void data.reloadRoster().then(bump);
  };
  const turnover = shown === "cuts" || (shown === "phase" && game.phase === "roster_attrition");

  const props: ShellScreenProps = {
    game,
    saveId: game.save_id,
    year: game.year,
    programId,
    school: program?.school ?? null,
    nickname: program?.nickname ?? null,
    conference: program?.conference ?? null,
    colors: program?.colors ?? null,
    roster: data.roster,
    eyebrow: withRecord(base, data.standing),
    eyebrowBase: base,
    actions,
    version,
    displayWeek: displayWeek(game),
    prestigeRank,
    standing: data.standing,
    standings: data.standings,
    currentStandings: data.currentStandings,
    standingsError: data.standingsError,
    currentSchedule: data.currentSchedule,
    programTarget,
    conferenceTarget,
    conferenceTab,
    setConferenceTab,
    onGame: apply,
    onChange: turnover ? rosterChange : bump,
    onSpent: bump,
    onDone: () => {
      bump();
      setView("home");
    },
    onBack: back,
    open: setView,
    openProgram,
    openConference,
    onBudgetDirty: setBudgetDirty,
    onLeftovers: setLeftovers,
    onBusyChange: setChildBusy,
    onRevealed,
  };

  const Screen = screenFor(screens, game, shown);
  const WeekReport = screens.weekReport;
  const entries = navEntries({ game, view, has, picksLeft: data.picksLeft, done, coachPoints: data.coachPoints });
  const navigationKey = `${shown}-${programTarget ?? ""}-${conferenceTarget ?? ""}`;

  let content: ReactNode = (
    <div className={`frame nav-${position}`}>
      <Sidebar
        position={position}
        program={program}
        saveName={game.name}
        year={game.year}
        phase={game.phase}
        navigation={<Navigation position={position} entries={entries} current={shown} onChoose={choose} />}
        hint={
          hint?.phase === game.phase ? (
            <PhaseHintNote key={hint.phase} hint={hint} place={navigationKey} onDismiss={() => setHint(null)} />
          ) : undefined
        }
        onExit={onExit}
        onSettings={() => setSettingsOpen(true)}
      />
      {Screen ? <Screen {...props} /> : <ShellHome {...props} />}
      {weekReport && WeekReport && game.phase === "regular_season" && (
        <WeekReport
          from={weekReport.from}
          to={weekReport.to}
          programId={programId}
          roster={data.roster}
          version={version}
          onClose={() => setWeekReport(null)}
        />
      )}
      {settingsOpen && <SettingsDialog onClose={() => setSettingsOpen(false)} />}
    </div>
  );
  for (const Provider of [...(screens.providers ?? [])].reverse()) {
    content = (
      <Provider navigationKey={navigationKey} version={version}>
        {content}
      </Provider>
    );
  }
  content = (
    <ProfileProvider
      version={version}
      navigationKey={navigationKey}
      previews={!(shown === "phase" && game.phase === "recruiting")}
      dialog={screens.profileDialog}
    >
      {content}
    </ProfileProvider>
  );
  if (screens.views.conference) {
    content = <ConferenceLinkProvider open={openConference}>{content}</ConferenceLinkProvider>;
  }
  return (
    <SchoolDirectory schools={schools}>
      <ProgramLinkProvider open={openProgram} canOpen={canOpenProgram}>
        {content}
      </ProgramLinkProvider>
    </SchoolDirectory>
  );
}

/** The season shell with its own toasts. `onExit` closes the save. */
export function SeasonShell({ game, onExit }: { game: GameState; onExit: () => void }) {
  return (
    <ToastProvider>
      <Shell initial={game} onExit={onExit} />
    </ToastProvider>
  );
}
