// The live field: the diagram with the fielders, the pitcher, the batter and
// the runners as chips, and the staging of a frame (ball, pitch number, the
// banner). Chips and the ball animate themselves from the scaled times.
import { useLayoutEffect, useRef, type CSSProperties, type ReactNode } from "react";
import type { GameAction, Id } from "../frame/api";
import { teamThemeStyle } from "../frame/theme";
import { FieldDiagram } from "./FieldDiagram";
import { FIELD_H, FIELD_W, FIELDERS, HOME, MOUND, RUNNER_SPOTS, spotPoint, type Point } from "./fieldPoints";
import type { GameView, HitterPosition, ViewPlayer } from "./gameView";
import type { Ball, StageFrame } from "./staging";
import type { Focus } from "./useGameDay";

const RUN_LEG_MS = 280;
const PITCH_LABEL: Point = { x: 86, y: 100 };

const place = (p: Point): CSSProperties => ({ left: `${(p.x / FIELD_W) * 100}%`, top: `${(p.y / FIELD_H) * 100}%` });

function lookup(frame: StageFrame, id: Id | null): ViewPlayer | undefined {
  if (id === null) return undefined;
  const key = String(id);
  if (Object.hasOwn(frame.view.players, key)) return frame.view.players[key];
  return Object.hasOwn(frame.field.players, key) ? frame.field.players[key] : undefined;
}

/** A switch hitter bats left against a right-hander and right otherwise. */
function batsLeft(batter: ViewPlayer | undefined, pitcher: ViewPlayer | undefined): boolean {
  if (batter?.hand === "S") return pitcher?.hand === "R";
  return batter?.hand === "L";
}

/** The ball's path along its legs, lifted by each leg's arc. */
function ballKeyframes(ball: Ball, lifted: boolean): Keyframe[] {
  const total = ball.legs.reduce((sum, l) => sum + l.ms, 0) || 1;
  const frames: Keyframe[] = [];
  let elapsed = 0;
  ball.legs.forEach((leg, index) => {
    const steps = leg.arc > 0 ? 10 : 2;
    for (let k = index === 0 ? 0 : 1; k <= steps; k++) {
      const u = k / steps;
      const height = lifted ? leg.arc * 4 * u * (1 - u) : 0;
      const x = leg.from.x + (leg.to.x - leg.from.x) * u;
      const y = leg.from.y + (leg.to.y - leg.from.y) * u - height;
      frames.push({
        offset: (elapsed + leg.ms * u) / total,
        transform: `translate(${x}px, ${y}px) scale(${1 + height / 18})`,
      });
    }
    elapsed += leg.ms;
  });
  if (ball.gone && frames.length > 0) {
    frames[frames.length - 1] = { ...frames[frames.length - 1], opacity: 0 };
  }
  return frames;
}

function BallMark({ ball, factor }: { ball: Ball; factor: number }) {
  const body = useRef<SVGGElement>(null);
  const shadow = useRef<SVGGElement>(null);
  const start = ball.legs[0]?.from ?? HOME;
  useLayoutEffect(() => {
    const duration = ball.legs.reduce((sum, l) => sum + l.ms, 0) * factor;
    const running: Animation[] = [];
    for (const [el, lifted] of [
      [body.current, true],
      [shadow.current, false],
    ] as const) {
      if (el && typeof el.animate === "function" && duration > 0) {
        running.push(el.animate(ballKeyframes(ball, lifted), { duration, fill: "forwards", easing: "linear" }));
      }
    }
    return () => running.forEach((a) => a.cancel());
    // The flight belongs to its key; a frame that keeps the key keeps the flight going.
  }, [ball.key, factor]);
  const at = { transform: `translate(${start.x}px, ${start.y}px)` };
  return (
    <g className="fd-ball-layer">
      <g ref={shadow} style={at}>
        <ellipse className="fd-ball-shadow" cx={0} cy={0.6} rx={1.4} ry={0.6} />
      </g>
      <g ref={body} style={at}>
        <circle className="fd-ball" cx={0} cy={0} r={1.3} />
      </g>
    </g>
  );
}

/** The places a runner passes from one spot to another: every base between, or straight there. */
export function runPath(from: number, to: number, left: boolean): Point[] {
  if (to <= from) return [spotPoint(from, left), spotPoint(to, left)];
  const points = [spotPoint(from, left)];
  for (let spot = from + 1; spot <= to; spot++) points.push(spot <= 3 ? RUNNER_SPOTS[spot - 1]! : HOME);
  return points;
}

function Chip({
  at,
  className,
  style,
  label,
  onClick,
  children,
}: {
  at?: Point;
  className: string;
  style?: CSSProperties;
  label: string;
  onClick?: () => void;
  children: ReactNode;
}) {
  const shared = { className: `fd-chip ${className}`, style: at ? { ...place(at), ...style } : style, title: label };
  if (onClick) {
    return (
      <button
        type="button"
        {...shared}
        aria-label={label}
        // The click goes on up to the document, which gives the focus back to the game.
        onClick={onClick}
      >
        {children}
      </button>
    );
  }
  return <div {...shared}>{children}</div>;
}

function RunnerChip({
  id,
  spot,
  left,
  factor,
  className,
  style,
  label,
  onClick,
  children,
}: {
  id: Id;
  spot: number;
  left: boolean;
  factor: number;
  className: string;
  style?: CSSProperties;
  label: string;
  onClick?: () => void;
  children: ReactNode;
}) {
  const ref = useRef<HTMLDivElement>(null);
  const last = useRef<{ id: Id; spot: number } | null>(null);
  useLayoutEffect(() => {
    const before = last.current;
    last.current = { id, spot };
    const el = ref.current;
    if (!el || !before || before.id !== id || before.spot === spot || factor === 0) return;
    if (typeof el.animate !== "function") return;
    const points = runPath(before.spot, spot, left);
    const animation = el.animate(
      points.map((p) => place(p) as Keyframe),
      { duration: RUN_LEG_MS * factor * (points.length - 1), easing: "ease-in-out" },
    );
    return () => animation.cancel();
  }, [id, spot, left, factor]);
  return (
    <div ref={ref} className="fd-slot" style={place(spotPoint(spot, left))}>
      <Chip className={className} style={style} label={label} onClick={onClick}>
        {children}
      </Chip>
    </div>
  );
}

export interface GameFieldProps {
  frame: StageFrame;
  factor: number;
  staging: boolean;
  /** Clicks are taken (nothing busy, the game on). */
  active: boolean;
  focus: Focus | null;
  advice: GameAction | null;
  onFocus: (focus: Focus) => void;
  onSkip: () => void;
}

function fielders(view: GameView): Array<{ id: Id; position: Exclude<HitterPosition, "DH"> }> {
  const team = view.state.teams[view.state.top ? 1 : 0];
  return team.lineup.flatMap((e) => (e.position === "DH" ? [] : [{ id: e.id, position: e.position }]));
}

export function GameField({ frame, factor, staging, active, focus, advice, onFocus, onSkip }: GameFieldProps) {
  const field = frame.field;
  const tally = frame.tally;
  const fieldingSide = field.state.top ? 1 : 0;
  const battingSide = tally.top ? 0 : 1;
  const user = frame.view.user_side;
  const userFields = fieldingSide === user && !field.state.over;
  const userBats = battingSide === user && !frame.view.state.over;
  const clickable = active && !staging;
  const fieldStyle = teamThemeStyle(field.teams[fieldingSide].colors);
  const batStyle = teamThemeStyle(frame.view.teams[battingSide].colors);

  const pitcher = lookup(frame, frame.pitcher);
  const mound = field.state.teams[fieldingSide].pitcher;
  const limit = mound.id === frame.pitcher ? mound.limit : (pitcher?.limit ?? mound.limit);
  const tiring = frame.pitches > limit - 20;
  const advisedOut = advice?.kind === "defense" ? advice.out : null;
  const batter = frame.actors.find((a) => a.spot === 0 && !a.out);
  const left = batsLeft(lookup(frame, batter?.id ?? null), pitcher);
  const highlight = frame.highlight;

  return (
    <div
      className={staging ? "gd-field staging" : "gd-field"}
      onClick={staging ? onSkip : undefined}
      aria-label="Field"
      role="group"
    >
      <div className="gd-grid">
        <FieldDiagram lit={tally.bases}>
          {frame.ball && <BallMark key={frame.ball.key} ball={frame.ball} factor={factor} />}
        </FieldDiagram>
        {fielders(field).map(({ id, position }) => {
          const p = lookup(frame, id);
          const classes = ["fielder"];
          if (highlight === position) classes.push("hot");
          if (advisedOut === id) classes.push("advised");
          if (focus?.kind === "fielder" && focus.id === id) classes.push("focused");
          return (
            <Chip
              key={`f-${id}`}
              at={FIELDERS[position]}
              className={classes.join(" ")}
              style={fieldStyle}
              label={`${position} ${p?.last ?? "—"}`}
              onClick={clickable && userFields ? () => onFocus({ kind: "fielder", id }) : undefined}
            >
              <b>{position}</b>
              <span>{p?.last ?? "—"}</span>
            </Chip>
          );
        })}
        <Chip
          at={MOUND}
          className={[
            "pitcher",
            tiring ? "tiring" : "",
            advice?.kind === "pitcher" ? "advised" : "",
            focus?.kind === "pitcher" ? "focused" : "",
          ]
            .filter(Boolean)
            .join(" ")}
          style={fieldStyle}
          label={`Pitcher ${pitcher?.last ?? "—"}, ${frame.pitches} pitches`}
          onClick={clickable && userFields ? () => onFocus({ kind: "pitcher" }) : undefined}
        >
          <b>P</b>
          <span>{pitcher?.last ?? "—"}</span>
          <span className="num">{frame.pitches}</span>
          <span className="fd-bar" aria-hidden="true">
            <span style={{ width: `${Math.min(100, (frame.pitches / Math.max(1, limit)) * 100)}%` }} />
          </span>
        </Chip>
        {frame.actors.map((actor) => {
          const p = lookup(frame, actor.id);
          const isBatter = actor.spot === 0 && !actor.out;
          const base = actor.spot >= 1 && actor.spot <= 3 ? ((actor.spot - 1) as 0 | 1 | 2) : null;
          const focused =
            (isBatter && focus?.kind === "batter") || (base !== null && focus?.kind === "runner" && focus.base === base);
          const classes = [isBatter ? "batter" : "runner"];
          if (actor.out) classes.push("out");
          if (actor.spot === 4) classes.push("scored");
          if (focused) classes.push("focused");
          const canFocus = clickable && userBats && !actor.out && (isBatter || base !== null);
          return (
            <RunnerChip
              key={`a-${actor.id}`}
              id={actor.id}
              spot={actor.spot}
              left={left}
              factor={factor}
              className={classes.join(" ")}
              style={batStyle}
              label={isBatter ? `Batter ${p?.last ?? "—"}` : `Runner ${p?.last ?? "—"}`}
              onClick={canFocus ? () => onFocus(isBatter ? { kind: "batter" } : { kind: "runner", base: base! }) : undefined}
            >
              <span>{p?.last ?? "—"}</span>
              <span className="faint">{isBatter ? p?.hand : (p?.ratings[3] ?? "")}</span>
            </RunnerChip>
          );
        })}
        {frame.pitch > 0 && (
          <span className="fd-pitch num" style={place(PITCH_LABEL)}>
            Pitch {frame.pitch}
          </span>
        )}
        {frame.banner?.big && <div key={`flash-${frame.banner.key}`} className="fd-flash" aria-hidden="true" />}
      </div>
      <div className="gd-stage-line">
        {frame.banner && (
          <div
            key={frame.banner.key}
            className={["fd-banner", frame.banner.tone ?? "", frame.banner.big ? "big" : ""].filter(Boolean).join(" ")}
            role="status"
          >
            {frame.banner.runs > 0 && <span className="fd-runs num">+{frame.banner.runs}</span>}
            <b>{frame.banner.title}</b>
            <span>{frame.banner.text}</span>
          </div>
        )}
      </div>
    </div>
  );
}
