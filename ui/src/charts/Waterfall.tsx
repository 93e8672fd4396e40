import { formatSigned, formatTenth } from "../format/format";
import { d1 } from "./chartColor";

export interface WaterfallStep {
  label: string;
  value: number;
}

export interface WaterfallProps {
  /** The first step is the base; each further step changes the running sum. */
  steps: readonly WaterfallStep[];
  total: WaterfallStep;
  width?: number;
  height?: number;
}

type Kind = "base" | "up" | "down" | "total";

interface Bar {
  label: string;
  value: number;
  kind: Kind;
  from: number;
  to: number;
}

const tenth = (v: number) => Math.round(v * 10) / 10;

function bars(steps: readonly WaterfallStep[], total: WaterfallStep): Bar[] {
  const out: Bar[] = [];
  let sum = 0;
  steps.forEach((step, i) => {
    const from = i === 0 ? 0 : sum;
    const kind: Kind = i === 0 ? "base" : step.value < 0 ? "down" : "up";
    sum = from + step.value;
    out.push({ label: step.label, value: step.value, kind, from, to: sum });
  });
  out.push({ label: total.label, value: total.value, kind: "total", from: 0, to: total.value });
  return out;
}

/** How a value was built: a base, its changes, and the total they come to. */
export function Waterfall({ steps, total, width = 332, height = 170 }: WaterfallProps) {
  const list = bars(steps, total);
  const top = Math.max(1, ...list.map((b) => Math.max(b.from, b.to)));
  const bottom = Math.min(0, ...list.map((b) => Math.min(b.from, b.to)));
  const plotBottom = height - 20;
  const y = (v: number) => 16 + ((top - v) / (top - bottom)) * (plotBottom - 16);
  const slot = width / list.length;
  const barWidth = Math.min(30, 0.7 * slot);
  const alt = list.map((b) => `${b.label} ${formatSigned(tenth(b.value), 1)}`).join(", ");
  return (
    <svg
      className="chart waterfall"
      viewBox={`0 0 ${width} ${height}`}
      width="100%"
      role="img"
      aria-label={alt}
    >
      <line x1="0" x2={width} y1={d1(y(0))} y2={d1(y(0))} stroke="var(--border-strong)" />
      {list.map((b, i) => {
        const centre = slot * i + slot / 2;
        const upper = y(Math.max(b.from, b.to));
        const next = list[i + 1];
        const plain = b.kind === "base" || b.kind === "total";
        return (
          <g key={i}>
            <rect
              className={`wf-${b.kind}`}
              x={d1(centre - barWidth / 2)}
              y={d1(upper)}
              width={d1(barWidth)}
              height={d1(Math.max(1.5, Math.abs(y(b.from) - y(b.to))))}
              rx="1"
            />
            {next && next.kind !== "total" && (
              <line
                className="wf-link"
                x1={d1(centre + barWidth / 2)}
                x2={d1(centre + slot - barWidth / 2)}
                y1={d1(y(b.to))}
                y2={d1(y(b.to))}
              />
            )}
            <text x={d1(centre)} y={d1(upper - 4)} textAnchor="middle">
              {plain ? formatTenth(b.value) : formatSigned(tenth(b.value), 1)}
            </text>
            <text
              className={b.kind === "total" ? "axis-label wf-total-label" : "axis-label"}
              x={d1(centre)}
              y={height - 4}
              textAnchor="middle"
            >
              {b.label}
            </text>
          </g>
        );
      })}
    </svg>
  );
}
