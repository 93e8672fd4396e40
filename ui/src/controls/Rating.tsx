// Rating chips, letter grades, stars, position tags, signed changes, money.
import type { CSSProperties } from "react";
import { formatMoney, formatRange, formatSigned, gradeClass, heatBand, EM_DASH, type RatingRange } from "../format/format";

export type RatingValue = number | RatingRange | null | undefined;

export function Rating({ value, size, off = false }: { value: RatingValue; size?: "lg"; off?: boolean }) {
  const lg = size === "lg" ? " rating-lg" : "";
  if (value === null || value === undefined) return <span className={`rating hidden${lg}`}>{EM_DASH}</span>;
  if (typeof value === "number") {
    if (off) return <span className={`rating off${lg}`}>{value}</span>;
    return <span className={`rating ${heatBand(value)}${lg}`}>{value}</span>;
  }
  const [a, b] = value;
  const wide = b - a > 5 ? " wide" : "";
  return <span className={`rating range ${heatBand((a + b) / 2)}${wide}${lg}`}>{formatRange(value)}</span>;
}

export function GradeBadge({ grade }: { grade: string | null | undefined }) {
  if (!grade) {
    return (
      <span className="grade hidden" title="Not scouted">
        ?
      </span>
    );
  }
  return <span className={`grade ${gradeClass(grade)}`}>{grade}</span>;
}

/**
 * One element for the row of stars (a long list draws hundreds): the star is a mask
 * repeated across it, and a gradient fills the first `count` of them.
 */
export function Stars({ count, of = 5 }: { count: number; of?: number }) {
  const style = { "--stars-on": count, "--stars-of": of } as CSSProperties;
  return <span className="stars" role="img" aria-label={`${count} stars`} style={style} />;
}

export function PositionTag({ position, quiet = false }: { position: string; quiet?: boolean }) {
  return <span className={quiet ? "tag tag-quiet" : "tag"}>{position}</span>;
}

export function Delta({
  value,
  digits = 0,
  invert = false,
  asMoney = false,
}: {
  value: number;
  digits?: number;
  invert?: boolean;
  asMoney?: boolean;
}) {
  const better = invert ? value < 0 : value > 0;
  const tone = value === 0 ? "muted" : better ? "good" : "bad";
  return (
    <span className={`num ${tone}`}>{asMoney ? formatMoney(value, { sign: true }) : formatSigned(value, digits)}</span>
  );
}

export function Money({ value }: { value: number }) {
  return <span className="num">{formatMoney(value)}</span>;
}
