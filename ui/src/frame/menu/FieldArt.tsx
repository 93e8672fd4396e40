// The ball field painted behind the main menu: home plate at the origin,
// the field opening upward, distances in feet.
import { useId } from "react";

const BASE = 90 / Math.SQRT2;
const MOUND_Y = -60.5;
const FENCE = "M-233 -233A246 246 0 0 1 233 -233";
const FAIR = `M0 0L-233 -233A246 246 0 0 1 233 -233Z`;
const DIAMOND_INSET = 10;

function diamond(inset: number): string {
  const r = BASE - inset / Math.SQRT2;
  const cy = -BASE;
  return `M0 ${cy + r}L${-r} ${cy}L0 ${cy - r}L${r} ${cy}Z`;
}

function baseSquare(x: number, y: number): string {
  const d = 3 * Math.SQRT2;
  return `M${x} ${y - d}L${x + d} ${y}L${x} ${y + d}L${x - d} ${y}Z`;
}

export function FieldArt() {
  const id = `fa${useId().replace(/[^A-Za-z0-9_-]/g, "")}`;
  const bases: ReadonlyArray<readonly [number, number]> = [
    [BASE, -BASE],
    [0, -2 * BASE],
    [-BASE, -BASE],
  ];
  return (
    <svg className="menu-field" viewBox="-480 -420 800 450" preserveAspectRatio="xMidYMid slice" aria-hidden="true">
      <defs>
        <clipPath id={`${id}fair`}>
          <path d={FAIR} />
        </clipPath>
        <clipPath id={`${id}infield`}>
          <path d={diamond(DIAMOND_INSET)} />
        </clipPath>
        <pattern id={`${id}mow`} width={56} height={56} patternUnits="userSpaceOnUse" patternTransform="rotate(45)">
          <rect className="fld-cut" width={28} height={28} />
          <rect className="fld-cut" x={28} y={28} width={28} height={28} />
        </pattern>
        <pattern id={`${id}bands`} width={16} height={16} patternUnits="userSpaceOnUse" patternTransform="rotate(45)">
          <rect className="fld-cut" width={8} height={16} />
        </pattern>
      </defs>
      <rect className="fld-foul" x={-480} y={-420} width={800} height={450} />
      <g clipPath={`url(#${id}fair)`}>
        <path className="fld-grass" d={FAIR} />
        <rect x={-480} y={-420} width={800} height={450} fill={`url(#${id}mow)`} />
        <circle className="fld-track" cx={0} cy={-154} r={238.5} strokeWidth={15} />
        <circle className="fld-dirt" cx={0} cy={MOUND_Y} r={95} />
      </g>
      <path className="fld-wall" d={FENCE} />
      <path className="fld-grass" d={diamond(DIAMOND_INSET)} />
      <g clipPath={`url(#${id}infield)`}>
        <rect x={-100} y={-200} width={200} height={220} fill={`url(#${id}bands)`} />
      </g>
      <circle className="fld-dirt" cx={0} cy={0} r={13} />
      <circle className="fld-dirt" cx={0} cy={MOUND_Y} r={9} />
      {bases.map(([x, y]) => (
        <circle key={`${x},${y}`} className="fld-dirt" cx={x} cy={y} r={11} />
      ))}
      <path className="fld-chalk" d="M0 0L-233 -233M0 0L233 -233" />
      <rect className="fld-base" x={-2} y={MOUND_Y - 0.5} width={4} height={1} />
      {bases.map(([x, y]) => (
        <path key={`b${x},${y}`} className="fld-base" d={baseSquare(x, y)} />
      ))}
      <path className="fld-base" d="M-1.4 0L-1.4 -1.4L0 -2.8L1.4 -1.4L1.4 0Z" transform="rotate(180 0 -1.4)" />
      <path className="fld-chalk" d="M-7 -4h4.5v8h-4.5zM2.5 -4h4.5v8h-4.5z" />
    </svg>
  );
}
