// The wall of championship pennants behind the main menu.
import { useId } from "react";
import { textOn } from "../colorMath";
import { layoutPennants, pennantLabel, pennantSizes, WALL_WIDTH, WALL_MIN_HEIGHT, type PlacedPennant } from "./pennantLayout";
import type { PennantRow } from "./types";

const FELT = "#3a3f44";
const TRIM = "#f2efe6";

/** A text longer than its room is squeezed to fit it exactly. */
function fit(text: string, size: number, room: number): { textLength?: number; lengthAdjust?: "spacingAndGlyphs" } {
  return text.length * size * 0.52 > room ? { textLength: Math.max(room, 1), lengthAdjust: "spacingAndGlyphs" } : {};
}

function Pennant({ placed }: { placed: PlacedPennant }) {
  const { pennant, x, y, w, h, tilt } = placed;
  const s = h / 4;
  const felt = pennant.primary_color ?? FELT;
  const trim = pennant.secondary_color ?? TRIM;
  const ink = textOn(felt, trim);
  const yearSize = 0.4 * h;
  const u = Math.max(11, 0.1 * h);
  const textX = s + 0.12 * h + 0.8 * h + 0.1 * h;
  const room = s + (w - s) * (1 - (u + 3) / (h / 2)) - 12 - textX;
  const label = pennantLabel(pennant);
  const school = pennant.school ?? "";
  return (
    <g transform={`translate(${x} ${y}) rotate(${tilt} ${s / 2} 8)`}>
      <path className="pennant-felt" d={`M${s} 0L${w} ${h / 2}L${s} ${h}Z`} fill={felt} />
      <path
        className="pennant-stitch"
        d={`M${s + 6} 8.4L${w - 24} ${h / 2}L${s + 6} ${h - 8.4}`}
        fill="none"
        stroke={trim}
      />
      <rect x={0} y={0} width={s} height={h} fill={trim} />
      <circle className="pennant-pin" cx={s / 2} cy={8} r={3} />
      <circle className="pennant-pin" cx={s / 2} cy={h - 8} r={3} />
      <text className="pennant-year" x={s + 0.12 * h} y={h / 2 + 0.36 * yearSize} fontSize={yearSize} fill={ink}>
        {pennant.year}
      </text>
      <text className="pennant-label" x={textX} y={h / 2 - 2} fontSize={u} fill={ink} {...fit(label, u, room)}>
        {label}
      </text>
      <text className="pennant-label faint" x={textX} y={h / 2 + u + 1} fontSize={u} fill={ink} {...fit(school, u, room)}>
        {school}
      </text>
    </g>
  );
}

function EmptyWall() {
  const { w, h } = pennantSizes.conference;
  const s = h / 4;
  return (
    <svg
      className="menu-art"
      viewBox={`0 0 ${WALL_WIDTH} ${WALL_MIN_HEIGHT}`}
      preserveAspectRatio="xMaxYMin meet"
      aria-hidden="true"
    >
      <g className="pennant-empty" transform={`translate(${752 - w} 88)`}>
        <path d={`M0 0L${s} 0L${w} ${h / 2}L${s} ${h}L0 ${h}Z`} />
        <circle cx={h / 8} cy={8} r={3} />
      </g>
    </svg>
  );
}

export function PennantWall({ pennants }: { pennants: readonly PennantRow[] }) {
  // Ids from useId carry characters that url() references do not take.
  const fade = `pw${useId().replace(/[^A-Za-z0-9_-]/g, "")}`;
  if (pennants.length === 0) return <EmptyWall />;
  const { placed, height } = layoutPennants(pennants);
  return (
    <svg
      className="menu-art pennant-wall"
      viewBox={`0 0 ${WALL_WIDTH} ${height}`}
      preserveAspectRatio="xMaxYMin meet"
      aria-hidden="true"
    >
      <defs>
        <linearGradient id={`${fade}g`} x1="0" x2="1" y1="0" y2="0">
          <stop offset="0" stopColor="#fff" stopOpacity={0.3} />
          <stop offset="0.35" stopColor="#fff" stopOpacity={1} />
        </linearGradient>
        <mask id={`${fade}m`} maskUnits="userSpaceOnUse" x={0} y={0} width={WALL_WIDTH} height={height}>
          <rect x={0} y={0} width={WALL_WIDTH} height={height} fill={`url(#${fade}g)`} />
        </mask>
      </defs>
      <g mask={`url(#${fade}m)`}>
        {placed.map((p, index) => (
          <Pennant key={index} placed={p} />
        ))}
      </g>
    </svg>
  );
}
