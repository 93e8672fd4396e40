import { useState, type PointerEvent } from "react";
import { chartColor, d1, plainText } from "./chartColor";
import { StackTip } from "./StackTip";
import {
  segmentMiddle,
  seriesLabels,
  stackLayout,
  STACK_LEFT,
  type Segment,
  type StackedPoint,
  type StackSeries,
} from "./stackLayout";
import { useContainerWidth } from "./useContainerWidth";

export interface StackedBarsProps {
  series: readonly StackSeries[];
  negatives: readonly StackSeries[];
  points: readonly StackedPoint[];
  negativeName: string;
  /** Ascending; the last is the top of the scale. */
  ticks: readonly number[];
  name: string;
  height?: number;
  format?: (v: number) => string;
  tickFormat?: (v: number) => string;
}

interface Selection {
  point: number;
  segment: Segment | null;
}

/** Revenue stacked upwards against expenses stacked downwards, season by season. */
export function StackedBars(props: StackedBarsProps) {
  const { series, negatives, points, negativeName, name, format = plainText } = props;
  const [ref, width] = useContainerWidth<HTMLDivElement>();
  const total = (p: StackedPoint) => p.parts.reduce((a, v) => a + v, 0);
  const negativeTotal = (p: StackedPoint) => p.negatives.reduce((a, v) => a + (v > 0 ? v : 0), 0);
  const alt =
    `${name} and ${negativeName} by season: ` +
    points
      .map((p) => `${p.label}: revenue ${format(total(p))}, ${negativeName} ${format(negativeTotal(p))}`)
      .join(", ");
  return (
    <div className="chart stack-chart" role="img" aria-label={alt}>
      <div className="chart-legend">
        {[...series, ...negatives].map((s, i) => (
          <span key={i}>
            <i className="key" style={{ background: chartColor(s.color) }} />
            {s.name}
          </span>
        ))}
      </div>
      <div ref={ref} className="stack-plot">
        {width != null && <Plot {...props} format={format} width={width} />}
      </div>
    </div>
  );
}

function Plot({
  series,
  negatives,
  points,
  negativeName,
  ticks,
  height = 240,
  format = plainText,
  tickFormat = format,
  width,
}: StackedBarsProps & { width: number }) {
  const [selected, setSelected] = useState<Selection | null>(null);
  const layout = stackLayout(points, ticks, width, height);
  const { y, bars, slot, barWidth, plotWidth } = layout;
  const labels = seriesLabels(bars[bars.length - 1], series, negativeName);
  const labelX = bars.length > 0 ? bars[bars.length - 1].right + 10 : 0;

  const aim = (i: number) => (e: PointerEvent<SVGRectElement>) => {
    const svg = e.currentTarget.ownerSVGElement;
    const py = e.clientY - (svg ? svg.getBoundingClientRect().top : 0);
    let nearest: Segment | null = null;
    for (const s of bars[i].segments) {
      if (!nearest || Math.abs(segmentMiddle(s) - py) < Math.abs(segmentMiddle(nearest) - py)) nearest = s;
    }
    setSelected({ point: i, segment: nearest });
  };

  const at = selected && selected.point < bars.length ? selected : null;
  return (
    <>
      <svg width={width} height={height} viewBox={`0 0 ${width} ${height}`}>
        {at && (
          <rect
            x={d1(STACK_LEFT + slot * at.point)}
            y="0"
            width={d1(slot)}
            height={height}
            rx="4"
            fill="var(--surface-2)"
          />
        )}
        {ticks.map((t) => (
          <g key={t}>
            <line
              x1={STACK_LEFT}
              x2={d1(STACK_LEFT + plotWidth)}
              y1={d1(y(t))}
              y2={d1(y(t))}
              stroke={t === 0 ? "var(--text-muted)" : "var(--border)"}
              strokeWidth={t === 0 ? 2 : 1}
            />
            <text className="axis-label" x="48" y={d1(y(t) + 4)} textAnchor="end">
              {tickFormat(t)}
            </text>
          </g>
        ))}
        {bars.map((bar, i) => (
          <g key={i}>
            {bar.segments.map((s) => {
              const color = chartColor((s.kind === "part" ? series : negatives)[s.series]?.color ?? "--border-strong");
              return s.radius > 0 ? (
                <path key={s.kind + s.series} d={roundedTop(bar.left, s, barWidth)} fill={color} />
              ) : (
                <rect
                  key={s.kind + s.series}
                  x={d1(bar.left)}
                  y={d1(s.top)}
                  width={d1(barWidth)}
                  height={d1(s.bottom - s.top)}
                  fill={color}
                />
              );
            })}
            {bar.labelled && (
              <text className="axis-label" x={d1(bar.centre)} y={height - 8} textAnchor="middle">
                {points[i].label}
              </text>
            )}
          </g>
        ))}
        {labels.map((l) => (
          <text
            key={l.text + l.y}
            className="axis-label stack-label"
            x={d1(labelX)}
            y={d1(l.y)}
            dy="0.35em"
            fill={l.color ? chartColor(l.color) : undefined}
          >
            {l.text}
          </text>
        ))}
        {bars.map((_, i) => (
          <rect
            key={i}
            data-testid="stack-slot"
            x={d1(STACK_LEFT + slot * i)}
            y="0"
            width={d1(slot)}
            height={height}
            fill="transparent"
            onPointerEnter={() => setSelected({ point: i, segment: null })}
            onPointerMove={aim(i)}
            onPointerLeave={() => setSelected(null)}
          />
        ))}
      </svg>
      {at && (
        <StackTip
          point={points[at.point]}
          bar={bars[at.point]}
          segment={at.segment}
          series={series}
          negatives={negatives}
          negativeName={negativeName}
          width={width}
          height={height}
          format={format}
        />
      )}
    </>
  );
}

/** A rectangle whose top corners are rounded by the segment's radius. */
function roundedTop(x: number, s: Segment, w: number): string {
  const r = s.radius;
  return (
    `M${d1(x)} ${d1(s.bottom)}V${d1(s.top + r)}Q${d1(x)} ${d1(s.top)} ${d1(x + r)} ${d1(s.top)}` +
    `H${d1(x + w - r)}Q${d1(x + w)} ${d1(s.top)} ${d1(x + w)} ${d1(s.top + r)}V${d1(s.bottom)}Z`
  );
}
