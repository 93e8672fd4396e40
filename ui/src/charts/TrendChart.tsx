import { useState, type PointerEvent } from "react";
import { labelledPoints } from "./bottomLabels";
import { d1, plainText } from "./chartColor";
import { useContainerWidth } from "./useContainerWidth";

export interface TrendPoint {
  label: string;
  /** Absent for a season without a value; the line breaks there. */
  value?: number | null;
  note?: string;
}

export interface TrendChartProps {
  points: readonly TrendPoint[];
  domain: readonly [number, number];
  /** Draw lower values higher (ranks). */
  invert?: boolean;
  ticks: readonly number[];
  name: string;
  height?: number;
  format?: (v: number) => string;
  tickFormat?: (v: number) => string;
}

const LEFT = 48;
const RIGHT = 32;
const TOP = 24;
const BOTTOM = 28;

const hasValue = (p: TrendPoint): p is TrendPoint & { value: number } =>
  typeof p.value === "number" && Number.isFinite(p.value);

/** One measure season by season, as a line across the container's width. */
export function TrendChart({
  points,
  domain,
  invert = false,
  ticks,
  name,
  height = 200,
  format = plainText,
  tickFormat = format,
}: TrendChartProps) {
  const [ref, width] = useContainerWidth<HTMLDivElement>();
  const [hover, setHover] = useState<number | null>(null);
  const alt =
    `${name} by season: ` +
    points.map((p) => `${p.label} ${hasValue(p) ? format(p.value) : "none"}`).join(", ");
  return (
    <div ref={ref} className="chart trend" role="img" aria-label={alt}>
      {width != null && (
        <Plot
          {...{ points, domain, invert, ticks, height, format, tickFormat, width, hover, setHover }}
        />
      )}
    </div>
  );
}

interface PlotProps extends Required<Omit<TrendChartProps, "name">> {
  width: number;
  hover: number | null;
  setHover: (i: number | null) => void;
}

function Plot({ points, domain, invert, ticks, height, format, tickFormat, width, hover, setHover }: PlotProps) {
  const n = points.length;
  const p = Math.max(0, width - LEFT - RIGHT);
  const m = height - TOP - BOTTOM;
  const [low, high] = domain;
  const span = high - low || 1;
  const y = (v: number) => {
    const t = (Math.min(Math.max(v, Math.min(low, high)), Math.max(low, high)) - low) / span;
    return TOP + (invert ? t : 1 - t) * m;
  };
  const x = (i: number) => (n === 1 ? LEFT + p / 2 : LEFT + (i / (n - 1)) * p);
  const shown = labelledPoints(n, p, 48);

  // Each run of valued points is its own piece of line.
  const runs: string[] = [];
  let run = "";
  points.forEach((pt, i) => {
    if (hasValue(pt)) run += `${run ? "L" : "M"}${d1(x(i))},${d1(y(pt.value))}`;
    else if (run) {
      runs.push(run);
      run = "";
    }
  });
  if (run) runs.push(run);

  const track = (e: PointerEvent<SVGRectElement>) => {
    const box = e.currentTarget.getBoundingClientRect();
    const frac = box.width > 0 ? (e.clientX - box.left) / box.width : 0;
    setHover(n <= 1 ? 0 : Math.min(n - 1, Math.max(0, Math.round(frac * (n - 1)))));
  };

  const at = hover != null && hover < n ? hover : null;
  const hovered = at != null ? points[at] : null;
  return (
    <>
      <svg width={width} height={height} viewBox={`0 0 ${width} ${height}`}>
        {ticks.map((t) => (
          <g key={t}>
            <line x1={LEFT} x2={width - RIGHT} y1={d1(y(t))} y2={d1(y(t))} stroke="var(--border)" />
            <text className="axis-label" x="40" y={d1(y(t) + 4)} textAnchor="end">
              {tickFormat(t)}
            </text>
          </g>
        ))}
        {points.map((pt, i) =>
          shown(i) ? (
            <text key={i} className="axis-label" x={d1(x(i))} y={height - 6} textAnchor="middle">
              {pt.label}
            </text>
          ) : null,
        )}
        {at != null && (
          <line
            x1={d1(x(at))}
            x2={d1(x(at))}
            y1={TOP}
            y2={TOP + m}
            stroke="var(--border-strong)"
          />
        )}
        {runs.map((d) => (
          <path
            key={d}
            d={d}
            fill="none"
            stroke="var(--team-accent)"
            strokeWidth={2}
            strokeLinejoin="round"
            strokeLinecap="round"
          />
        ))}
        {points.map((pt, i) =>
          hasValue(pt) ? (
            <circle
              key={i}
              cx={d1(x(i))}
              cy={d1(y(pt.value))}
              r={i === at ? 5 : 3.5}
              fill="var(--team-accent)"
              stroke="var(--surface)"
              strokeWidth={2}
            />
          ) : null,
        )}
        <rect
          x={LEFT}
          y={TOP}
          width={p}
          height={m}
          fill="transparent"
          onPointerMove={track}
          onPointerLeave={() => setHover(null)}
        />
      </svg>
      {at != null && hovered && (
        <div
          className="trend-tip"
          style={{ left: x(at), top: (hasValue(hovered) ? y(hovered.value) : TOP) - 6 }}
        >
          <div className="faint">{hovered.label}</div>
          <div>
            <b>{hasValue(hovered) ? format(hovered.value) : "--"}</b>
          </div>
          {hovered.note && <div className="muted">{hovered.note}</div>}
        </div>
      )}
    </>
  );
}
