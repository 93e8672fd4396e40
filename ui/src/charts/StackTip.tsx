import { useLayoutEffect, useRef } from "react";
import { chartColor } from "./chartColor";
import { segmentMiddle, type Segment, type StackBar, type StackedPoint, type StackSeries } from "./stackLayout";

const TIP_GAP = 14;
/** The arrow square is placed by its top edge; this puts its point on the aim. */
const ARROW_HALF = 5;
/** A tip whose right edge would fall closer than this to the chart's left edge goes right of the bar. */
const MIN_LEFT_ROOM = 230;

interface StackTipProps {
  point: StackedPoint;
  bar: StackBar;
  segment: Segment | null;
  series: readonly StackSeries[];
  negatives: readonly StackSeries[];
  negativeName: string;
  width: number;
  height: number;
  format: (v: number) => string;
}

/** The selected season's figures, beside its bar, lined up with the hovered segment. */
export function StackTip(props: StackTipProps) {
  const { point, bar, segment, series, negatives, negativeName, width, height, format } = props;
  const tip = useRef<HTMLDivElement>(null);
  const marked = useRef<HTMLDivElement>(null);
  const edge = bar.left - TIP_GAP;
  const right = edge < MIN_LEFT_ROOM;

  // The vertical place depends on the tip's own rendered size, so it is set after layout.
  useLayoutEffect(() => {
    const box = tip.current;
    if (!box) return;
    if (!segment || !marked.current) {
      box.style.top = "16px";
      box.style.removeProperty("--arrow");
      return;
    }
    const aim = segmentMiddle(segment);
    const rowMiddle = marked.current.offsetTop + marked.current.offsetHeight / 2;
    const top = Math.min(Math.max(aim - rowMiddle, 0), Math.max(0, height - box.offsetHeight));
    box.style.top = `${top}px`;
    box.style.setProperty("--arrow", `${aim - top - ARROW_HALF}px`);
  });

  const row = (kind: Segment["kind"], s: StackSeries, index: number, value: number) => {
    const on = segment?.kind === kind && segment.series === index;
    return (
      <div key={`${kind}${index}`} ref={on ? marked : undefined} className={on ? "row on" : "row"}>
        <i className="key" style={{ background: chartColor(s.color) }} />
        <span>{s.name}</span>
        <span className="num">{format(value)}</span>
      </div>
    );
  };

  return (
    <div
      ref={tip}
      className={[right ? "stack-tip right" : "stack-tip", segment ? "aimed" : ""].join(" ").trim()}
      style={right ? { left: bar.right + TIP_GAP } : { right: width - edge }}
    >
      <div className="stack-tip-title">{point.label}</div>
      {series
        .map((s, i) => row("part", s, i, point.parts[i] ?? 0))
        .reverse()}
      {negatives.map((s, i) => row("negative", s, i, point.negatives[i] ?? 0))}
      <div className="row total">
        <i className="key" />
        <span>{negativeName}</span>
        <span className="num">{format(bar.negativeTotal)}</span>
      </div>
      {point.rows && point.rows.length > 0 && (
        <div className="stack-tip-extra">
          {point.rows.map(([text, value], i) => (
            <div key={i} className="row">
              <span>{text}</span>
              <span className="num">{typeof value === "number" ? format(value) : value}</span>
            </div>
          ))}
        </div>
      )}
    </div>
  );
}
