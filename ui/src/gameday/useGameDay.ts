// The Game Day screen's state and its requests: the view, the pick being
// edited, the staging of new plays, auto-play with its stop rules, and the
// settings that persist. Every decision goes to the native side; this only
// shows replies.
import { useCallback, useEffect, useRef, useState } from "react";
import { api, type GameAction, type GameState, type Id } from "../frame/api";
import { primedKeys, takePrimed } from "../frame/shell/primedReads";
import { useToast } from "../dialogs/toasts";
import type { BoxScore } from "../season/box/boxScore";
import { sameHalf, type GameView, type PlayCall, type Pregame } from "./gameView";
import { boxResultToast, viewResultToast } from "./resultToast";
import {
  readGameDaySpeed,
  readGameDayStops,
  speedFactor,
  writeGameDaySpeed,
  writeGameDayStops,
  type GameDaySpeed,
  type GameDayStops,
} from "./settings";
import { buildStageFrames, type StageFrame } from "./staging";
import { stopReason } from "./stopRules";

/** What the user last clicked on the field. */
export type Focus =
  | { kind: "pitcher" }
  | { kind: "fielder"; id: Id }
  | { kind: "batter" }
  | { kind: "runner"; base: 0 | 1 | 2 };

export type AutoMode = "play" | "half";

/** New plays beyond this are shown at once, not staged. */
const MAX_STAGED = 3;

export interface GameDayCallbacks {
  onGame: (state: GameState) => void;
  onDone: () => void;
  /** The game of the day, whose pregame the shell may have asked for already. */
  gameId?: number;
}

export function useGameDay({ onGame, onDone, gameId }: GameDayCallbacks) {
  const toast = useToast();
  const [view, setView] = useState<GameView | null>(null);
  const [pick, setPick] = useState<Pregame>({ starter: null, order: null });
  const [frame, setFrame] = useState<StageFrame | null>(null);
  const [busy, setBusy] = useState<string | null>(null);
  const [error, setError] = useState<unknown>(null);
  const [noGame, setNoGame] = useState(false);
  const [call, setCall] = useState<PlayCall>("normal");
  const [auto, setAuto] = useState<AutoMode | null>(null);
  const [stop, setStop] = useState<string | null>(null);
  const [speed, setSpeedState] = useState<GameDaySpeed>(readGameDaySpeed);
  const [stops, setStopsState] = useState<GameDayStops>(readGameDayStops);
  const [focus, setFocus] = useState<Focus | null>(null);
  const [firstStarter, setFirstStarter] = useState<Id | null>(null);

  const viewRef = useRef<GameView | null>(null);
  const speedRef = useRef(speed);
  const stopsRef = useRef(stops);
  const mounted = useRef(true);
  const loop = useRef(0);
  const remembered = useRef<GameAction | null>(null);
  const skip = useRef<(() => void) | null>(null);
  const pickSeq = useRef(0);
  const callbacks = useRef({ onGame, onDone });
  callbacks.current = { onGame, onDone };

  useEffect(() => {
    mounted.current = true;
    return () => {
      mounted.current = false;
      loop.current += 1;
      skip.current?.();
    };
  }, []);

  const pushState = useCallback(() => {
    api.gameState().then(
      (state) => mounted.current && callbacks.current.onGame(state),
      (failure: unknown) => mounted.current && setError(failure),
    );
  }, []);

  /** Shows the frames one after another; a skip cuts the current wait short and ends the run. */
  const stage = useCallback(async (frames: readonly StageFrame[]) => {
    const factor = speedFactor(speedRef.current);
    if (factor === 0 || frames.length === 0) return;
    let skipped = false;
    let wake: () => void = () => {};
    skip.current = () => {
      skipped = true;
      wake();
    };
    try {
      for (const next of frames) {
        if (skipped || !mounted.current) break;
        setFrame(next);
        await new Promise<void>((resolve) => {
          const timer = window.setTimeout(resolve, next.ms * factor);
          wake = () => {
            window.clearTimeout(timer);
            resolve();
          };
        });
      }
    } finally {
      skip.current = null;
    }
  }, []);

  const apply = useCallback(
    async (next: GameView) => {
      const prev = viewRef.current;
      viewRef.current = next;
      setView(next);
      if (!prev) setFirstStarter(next.started ? null : next.state.teams[next.user_side].pitcher.id);
      if (prev) {
        const added = next.state.plays.length - prev.state.plays.length;
        if (added > 0 && added <= MAX_STAGED) await stage(buildStageFrames(prev, next));
      }
      if (!mounted.current) return;
      setFrame(null);
      setFocus(null);
      if (prev && !prev.started && next.started) pushState();
      if (!prev || prev.state.plays.length !== next.state.plays.length || !sameHalf(prev.state, next.state)) {
        setCall("normal");
      }
      if (next.state.over && !prev?.state.over) {
        toast(viewResultToast(next));
        pushState();
      }
    },
    [stage, pushState, toast],
  );

  /** One command that answers a view; false when it failed. */
  const request = useCallback(
    async (kind: string, send: () => Promise<GameView>): Promise<boolean> => {
      setBusy(kind);
      setError(null);
      setStop(null);
      try {
        const next = await send();
        if (!mounted.current) return false;
        await apply(next);
        return true;
      } catch (failure) {
        if (mounted.current) {
          setError(failure ?? "failed");
          setFrame(null);
        }
        return false;
      } finally {
        if (mounted.current) setBusy(null);
      }
    },
    [apply],
  );

  // The first load: a failure is "No game today", whatever it says.
  const firstGame = useRef(gameId);
  useEffect(() => {
    const first = () => api.gameDay<GameView>({ starter: null, order: null });
    const id = firstGame.current;
    (id === undefined ? first() : takePrimed(primedKeys.gameDay(id), first)).then(
      (loaded) => mounted.current && void apply(loaded),
      () => mounted.current && setNoGame(true),
    );
  }, [apply]);

  /** A new pick: the view built with it, or the refusal above the last accepted view. */
  const changePick = useCallback((next: Pregame) => {
    setPick(next);
    setError(null);
    const seq = ++pickSeq.current;
    api.gameDay<GameView>(next).then(
      (loaded) => {
        if (!mounted.current || seq !== pickSeq.current || viewRef.current?.started) return;
        viewRef.current = loaded;
        setView(loaded);
      },
      (failure: unknown) => mounted.current && seq === pickSeq.current && setError(failure),
    );
  }, []);

  const cancelLoop = useCallback(() => {
    loop.current += 1;
    setAuto(null);
  }, []);

  const skipStaging = useCallback(() => skip.current?.(), []);

  const act = useCallback(
    (action: GameAction) => {
      cancelLoop();
      return request(action.kind, () => api.gameAction<GameView>(action));
    },
    [cancelLoop, request],
  );

  const nextBatter = useCallback(() => {
    remembered.current = viewRef.current?.state.advice ?? null;
    return act({ kind: "call", call });
  }, [act, call]);

  const autoPlay = useCallback(
    async (mode: AutoMode) => {
      const token = ++loop.current;
      const begin = viewRef.current;
      if (!begin) return;
      setStop(null);
      setError(null);
      remembered.current = begin.state.advice;
      setAuto(mode);
      let first = true;
      try {
        while (loop.current === token && mounted.current) {
          const current = viewRef.current;
          if (!current || current.state.over) break;
          if (mode === "half" && !sameHalf(current.state, begin.state)) break;
          if (mode === "play" && !first) {
            const reason = stopReason(current, remembered.current, stopsRef.current);
            if (reason !== undefined) {
              if (reason !== null) setStop(reason);
              break;
            }
          }
          first = false;
          const action: GameAction = mode === "half" ? { kind: "staff" } : { kind: "call", call: "normal" };
          if (!(await request(action.kind, () => api.gameAction<GameView>(action)))) break;
        }
      } finally {
        if (loop.current === token && mounted.current) setAuto(null);
      }
    },
    [request],
  );

  const pause = useCallback(() => {
    cancelLoop();
    skipStaging();
  }, [cancelLoop, skipStaging]);

  const playBall = useCallback(() => request("start", () => api.startGame<GameView>(pick)), [request, pick]);

  const simToEnd = useCallback(() => {
    cancelLoop();
    return request("end", () => api.gameSim<GameView>("end"));
  }, [cancelLoop, request]);

  /** The staff plays the day: the game unmarked, the day simulated, the result from its box score. */
  const simGame = useCallback(async () => {
    const current = viewRef.current;
    if (!current) return;
    setBusy("sim");
    setError(null);
    try {
      await api.setManaged<GameState>(current.game_id, false);
      const state = await api.sim<GameState>("day");
      const box = await api.boxScore<BoxScore>(current.game_id);
      toast(boxResultToast(box, current.teams[current.user_side].program_id));
      callbacks.current.onGame(state);
      callbacks.current.onDone();
    } catch (failure) {
      if (mounted.current) setError(failure ?? "failed");
    } finally {
      if (mounted.current) setBusy(null);
    }
  }, [toast]);

  const takeAdvice = useCallback(() => {
    const advice = viewRef.current?.state.advice;
    if (!advice || advice.kind === "staff") return;
    if (advice.kind === "call") setCall(advice.call);
    else void act(advice);
  }, [act]);

  const changeSpeed = useCallback((next: GameDaySpeed) => {
    speedRef.current = next;
    setSpeedState(next);
    writeGameDaySpeed(next);
  }, []);

  const changeStops = useCallback((next: GameDayStops) => {
    stopsRef.current = next;
    setStopsState(next);
    writeGameDayStops(next);
  }, []);

  return {
    view,
    pick,
    frame,
    busy,
    error,
    noGame,
    call,
    auto,
    stop,
    speed,
    stops,
    focus,
    firstStarter,
    staging: frame !== null,
    setCall,
    setFocus,
    changePick,
    playBall,
    simGame,
    nextBatter,
    autoPlay,
    pause,
    skipStaging,
    simToEnd,
    act,
    takeAdvice,
    changeSpeed,
    changeStops,
    done: () => callbacks.current.onDone(),
  };
}

export type GameDay = ReturnType<typeof useGameDay>;
