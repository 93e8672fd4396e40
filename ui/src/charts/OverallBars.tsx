import { d1 } from "./chartColor";

export interface OverallPoint {
  label: string;
  /** Overall rating on the 20-80 scale. */
  value: number;
}

export interface OverallBarsProps {
  points: readonly OverallPoint[];
  width?: number;
  height?: number;
}

/** A player's overall rating season by season; the latest season is lit. */
export function OverallBars({ points, width = 332, height = 96 }: OverallBarsProps) {
  const plot = height - 20;
  const slot = width / Math.max(points.length, 1);
  const barWidth = Math.min(40, 0.45 * slot);
  const y = (v: number) => plot - ((Math.min(80, Math.max(20, v)) - 20) / 60) * (plot - 18);
  return (
    <svg
      className="chart"
      width={width}
      height={height}
      viewBox={`0 0 ${width} ${height}`}
      role="img"
      aria-label={`OVR by season: ${points.map((p) => p.value).join(", ")}`}
    >
      <rect x="0" y="0" width={width} height={plot} rx="6" fill="var(--surface-2)" />
      <line x1="0" x2={width} y1={d1(y(50))} y2={d1(y(50))} stroke="var(--border-strong)" strokeDasharray="3 3" />
      {points.map((p, i) => {
        const centre = slot * i + slot / 2;
        const last = i === points.length - 1;
        return (
          <g key={i}>
            <rect
              x={d1(centre - barWidth / 2)}
              y={d1(y(p.value))}
              width={d1(barWidth)}
              height={d1(plot - y(p.value))}
              fill={last ? "var(--team-accent)" : "var(--border-strong)"}
            />
            <text x={d1(centre)} y={d1(y(p.value) - 5)} textAnchor="middle">
              {p.value}
            </text>
            <text className="axis-label" x={d1(centre)} y={height - 5} textAnchor="middle">
              {p.label}
            </text>
          </g>
        );
      })}
    </svg>
  );
}
