// Bars of the coach's graded seasons, oldest first, against the verdict lines.
import { useState } from "react";
import { useContainerWidth } from "../charts/useContainerWidth";
import { formatGradeWhole, verdictLabels } from "./careerLabels";
import type { CareerSeason } from "./careerTypes";
import { CHART_HEIGHT, chartLayout, YEAR_Y } from "./gradeChartLayout";

function barClass(s: CareerSeason): string {
  if (s.fired) return "bad";
  if (s.verdict === "exceeded") return "good";
  if (s.verdict === "met") return "faint";
  return "bad";
}

export function VerdictChip({ season }: { season: Pick<CareerSeason, "fired" | "verdict" | "grade"> }) {
  if (season.fired) return <span className="chip bad">{`Fired ${formatGradeWhole(season.grade)}`}</span>;
  const v = verdictLabels[season.verdict];
  return <span className={`chip ${v.tone}`}>{`${v.label} ${formatGradeWhole(season.grade)}`}</span>;
}

export function GradeChart({ seasons }: { seasons: readonly CareerSeason[] }) {
  const [box, measured] = useContainerWidth<HTMLDivElement>();
  const width = measured ?? 600;
  const [hover, setHover] = useState<number | null>(null);

  const ordered = [...seasons].sort((a, b) => a.year - b.year);
  const L = chartLayout(width, ordered.map((s) => s.grade));
  const x = (i: number) => L.plotLeft + L.column * i + L.column / 2;
  const right = L.plotLeft + L.plotWidth;
  const label = `Grade by season: ${ordered.map((s) => `${s.year} ${formatGradeWhole(s.grade)}`).join(", ")}`;
  const tip = hover !== null ? ordered[hover] : undefined;

  return (
    <div className="grade-chart" ref={box}>
      <svg width={width} height={CHART_HEIGHT} role="img" aria-label={label}>
        <text x={L.plotLeft - 6} y={L.top + 4} className="axis" textAnchor="end">{formatGradeWhole(L.scale)}</text>
        <text x={L.plotLeft - 6} y={L.zero + 4} className="axis" textAnchor="end">0</text>
        <text x={L.plotLeft - 6} y={L.bottom + 4} className="axis" textAnchor="end">{formatGradeWhole(-L.scale)}</text>
        <line x1={L.plotLeft} x2={right} y1={L.zero} y2={L.zero} className="zero" />
        {[
          [8, "Exceeded"],
          [-12, "Failed"],
        ].map(([g, text]) => (
          <g key={text}>
            <line x1={L.plotLeft} x2={right} y1={L.y(g as number)} y2={L.y(g as number)} className="reference" />
            <text x={right + 6} y={L.y(g as number) + 4} className="axis">{text}</text>
          </g>
        ))}
        {ordered.map((s, i) => {
          const y = L.y(s.grade);
          const h = Math.abs(y - L.zero);
          const newest = i === ordered.length - 1;
          const moved = i > 0 && ordered[i - 1].program_id !== s.program_id;
          const start = i === 0 || moved;
          return (
            <g key={s.year} onMouseEnter={() => setHover(i)} onMouseLeave={() => setHover(null)}>
              <rect x={L.plotLeft + L.column * i} y={0} width={L.column} height={CHART_HEIGHT} className={hover === i ? "column hot" : "column"} />
              {moved && <line x1={L.plotLeft + L.column * i} x2={L.plotLeft + L.column * i} y1={L.top - 14} y2={L.bottom} className="move" />}
              {start && <text x={L.plotLeft + L.column * i + 3} y={12} className="school-name">{s.school}</text>}
              <rect
                x={x(i) - L.bar / 2}
                y={Math.min(y, L.zero)}
                width={L.bar}
                height={Math.max(1, h)}
                rx={Math.min(4, L.bar / 2)}
                className={`bar ${barClass(s)}`}
              />
              {newest && (
                <text x={x(i)} y={L.valueY(s.grade)} textAnchor="middle" className="value">
                  {formatGradeWhole(s.grade)}
                </text>
              )}
              {L.labelled.has(i) && (
                <text x={x(i)} y={YEAR_Y} textAnchor="middle" className="axis">{`\u2019${String(s.year).slice(-2)}`}</text>
              )}
            </g>
          );
        })}
      </svg>
      {tip && hover !== null && (
        <div className="grade-tip" style={{ left: Math.min(x(hover), width - 160) }}>
          <b>{tip.year}</b> {tip.school} {`${tip.w}-${tip.l}`} <VerdictChip season={tip} />
        </div>
      )}
    </div>
  );
}
