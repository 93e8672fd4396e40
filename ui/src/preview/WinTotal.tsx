// The projected win total as a normal curve, with the likely band, the mean,
// last season's mark and a pointer read-out of the chance to reach k wins.
import { useState, type PointerEvent } from "react";
import { EN_DASH } from "../format/format";
import { atLeast, formatOddsLine, winCurve } from "./odds";
import type { Projection } from "./types";

const W = 100;
const H = 120;
const PEAK = 112;
const POINTS = 61;

export function WinTotal({ projection, lastWins }: { projection: Projection; lastWins: number | null }) {
  const curve = winCurve(projection.win_counts, projection.wins, lastWins);
  const [hover, setHover] = useState<number | null>(null);
  const { lo, hi, mean, spread } = curve;
  const span = Math.max(hi - lo, 1);
  const x = (wins: number) => ((wins - lo) / span) * W;
  const y = (wins: number) => H - PEAK * Math.exp(-(((wins - mean) / spread) ** 2) / 2);
  const path = (from: number, to: number) => {
    const pts = Array.from({ length: POINTS }, (_, i) => from + ((to - from) * i) / (POINTS - 1));
    return `M${x(from)},${H} ` + pts.map((w) => `L${x(w).toFixed(2)},${y(w).toFixed(2)}`).join(" ") + ` L${x(to)},${H} Z`;
  };
  const bandLo = Math.max(lo, mean - spread);
  const bandHi = Math.min(hi, mean + spread);
  const lastInside = lastWins !== null && lastWins >= lo && lastWins <= hi;
  const label = `Projected ${Math.round(mean)} wins, likely ${curve.likelyLo} to ${curve.likelyHi}`;

  const onMove = (event: PointerEvent<SVGSVGElement>) => {
    const box = event.currentTarget.getBoundingClientRect();
    if (box.width === 0) return;
    const k = Math.round(lo + ((event.clientX - box.left) / box.width) * span);
    setHover(Math.max(lo, Math.min(hi, k)));
  };

  return (
    <div className="win-total">
      <div className="win-total-read num">
        {hover === null ? (
          <>
            <strong>{Math.round(mean)} wins</strong>{" "}
            <span className="faint">
              projected · likely {curve.likelyLo}
              {EN_DASH}
              {curve.likelyHi}
            </span>
          </>
        ) : (
          <>
            <strong>{hover}+ wins</strong> <span className="faint">{formatOddsLine(atLeast(curve, hover))}</span>
          </>
        )}
      </div>
      <svg
        className="win-total-plot"
        viewBox={`0 0 ${W} ${H}`}
        preserveAspectRatio="none"
        role="img"
        aria-label={label}
        onPointerMove={onMove}
        onPointerLeave={() => setHover(null)}
      >
        <path className="win-curve" d={path(lo, hi)} />
        {bandHi > bandLo && <path className="win-likely" d={path(bandLo, bandHi)} />}
        <line className="win-mean" x1={x(mean)} x2={x(mean)} y1={0} y2={H} />
        {lastInside && <line className="win-last" x1={x(lastWins!)} x2={x(lastWins!)} y1={0} y2={H} />}
        {hover !== null && <line className="win-hover" x1={x(hover)} x2={x(hover)} y1={0} y2={H} />}
      </svg>
      <div className="win-total-axis faint num">
        <span>{lo}</span>
        <span>{hi}</span>
      </div>
      <div className="win-total-key faint">
        <span>
          <i className="key-mean" />
          Projection
        </span>
        {lastWins !== null && (
          <span>
            <i className="key-last" />
            Last season ({lastWins})
          </span>
        )}
      </div>
    </div>
  );
}
