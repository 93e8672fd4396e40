// Stat tiles and small bars.
import type { CSSProperties, ReactNode } from "react";
import { formatSigned, formatTenth, heatBand } from "../format/format";

export function StatTile({
  label,
  value,
  sub,
  tone,
  rating,
  numeric = false,
}: {
  label: ReactNode;
  value: ReactNode;
  sub?: ReactNode;
  tone?: string;
  rating?: number;
  numeric?: boolean;
}) {
  const className = rating !== undefined ? `stat heat ${heatBand(rating)}` : tone ? `stat ${tone}` : "stat";
  return (
    <div className={className}>
      <span className="label">{label}</span>
      <span className={numeric ? "value num" : "value"}>{value}</span>
      {sub !== undefined && <span className="sub">{sub}</span>}
    </div>
  );
}

export function Tiles({ columns, dense = false, children }: { columns: number; dense?: boolean; children: ReactNode }) {
  return (
    <div className={dense ? "tiles dense" : "tiles"} style={{ gridTemplateColumns: `repeat(${columns}, minmax(0, 1fr))` }}>
      {children}
    </div>
  );
}

export function HeatTiles({
  labels,
  values,
  columns = 4,
  off = [],
  dense = false,
}: {
  labels: readonly ReactNode[];
  values: readonly number[];
  columns?: number;
  off?: readonly number[];
  dense?: boolean;
}) {
  return (
    <Tiles columns={columns} dense={dense}>
      {values.map((value, i) => (
        <div key={i} className={`stat heat ${off.includes(i) ? "off" : heatBand(value)}`}>
          <span className="label">{labels[i]}</span>
          <span className="value num">{value}</span>
        </div>
      ))}
    </Tiles>
  );
}

const share = (value: number, max: number) => `${Math.min(100, Math.max(0, max > 0 ? (value / max) * 100 : 0))}%`;

export function Meter({
  label,
  value,
  max,
  unit = String,
  ticks = false,
}: {
  label: string;
  value: number;
  max: number;
  unit?: (v: number) => ReactNode;
  ticks?: boolean;
}) {
  return (
    <div className={value > max ? "meter over" : "meter"}>
      <div className="meter-head">
        <span className="eyebrow">{label}</span>
        <span className="num">
          {unit(value)} <span className="faint">/ {unit(max)}</span>
        </span>
      </div>
      <div
        className="meter-track"
        role="meter"
        aria-label={label}
        aria-valuenow={value}
        aria-valuemin={0}
        aria-valuemax={max}
      >
        <div className="meter-fill" style={{ width: share(value, max) }} />
        {ticks && max <= 24 && (
          <div className="meter-ticks" aria-hidden="true">
            {Array.from({ length: max }, (_, i) => (
              <span key={i} />
            ))}
          </div>
        )}
      </div>
    </div>
  );
}

export function Level({ value, max = 100 }: { value: number; max?: number }) {
  return (
    <span className="level">
      <span className="num">{value}</span>
      <span className="level-track">
        <span style={{ width: share(value, max) }} />
      </span>
    </span>
  );
}

export function Pips({ value, max = 5, next, label }: { value: number; max?: number; next?: number; label?: string }) {
  const name = `${label ?? "Level"} ${value} of ${max}${next !== undefined ? `, ${next} building` : ""}`;
  return (
    <span className="pips" role="img" aria-label={name}>
      {Array.from({ length: max }, (_, i) => (
        <span key={i} className={i < value ? "on" : next !== undefined && i < next ? "next" : undefined} />
      ))}
    </span>
  );
}

export function MiniBar({ value, tone, width = 44 }: { value: number; tone?: "good" | "bad"; width?: number }) {
  return (
    <span className={tone ? `minibar ${tone}` : "minibar"} style={{ width }} aria-hidden="true">
      <span style={{ width: `${Math.min(100, Math.max(0, value))}%` }} />
    </span>
  );
}

export function Contribution({
  value,
  scale,
  text,
  caption,
  base = false,
  tone: given,
}: {
  value: number;
  scale: number;
  text?: ReactNode;
  caption?: ReactNode;
  base?: boolean;
  /** The value's colour when the bar's own value is not what judges it (a multiplier, say). */
  tone?: "good" | "bad" | "muted";
}) {
  const part = Math.min(1, Math.abs(value) / scale);
  const bar: CSSProperties = { width: `${(base ? 100 : 50) * part}%` };
  const tenth = Math.round(value * 10) / 10;
  const tone = given ?? (tenth > 0 ? "good" : tenth < 0 ? "bad" : "muted");
  const shown = text ?? (base ? formatTenth(value) : formatSigned(tenth, 1));
  return (
    <span className={base ? "contrib base" : "contrib"}>
      <span className="contrib-track">
        <span className={`contrib-bar ${value < 0 ? "down" : "up"}`} style={bar} />
      </span>
      <span className={base ? "contrib-value num" : `contrib-value num ${tone}`}>{shown}</span>
      {caption !== undefined && <span className="contrib-caption">{caption}</span>}
    </span>
  );
}
