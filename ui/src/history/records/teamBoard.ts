// The team board's reply, its value formats, orders and filter.
import type { Id } from "../../frame/api";
import { formatRateValue } from "../../stats/rates";

export interface TeamStatColumn {
  key: string;
  label: string;
  title: string;
  kind: string;
  lower: boolean;
}

export interface TeamStatLine {
  program_id: Id;
  school: string;
  conference: string;
  conference_id: Id;
  w: number;
  l: number;
  conf_w: number;
  conf_l: number;
  values: number[];
}

export interface LeagueTeamStats {
  columns: TeamStatColumn[];
  teams: TeamStatLine[];
  /** The seasons whose totals are whole, newest first. */
  years: number[];
}

/** Wins over games, 0 without games. */
export function winShare(w: number, l: number): number {
  return w + l > 0 ? w / (w + l) : 0;
}

export function formatTeamValue(value: number, kind: string): string {
  if (kind === "count") return String(Math.round(value));
  if (kind === "rate") return formatRateValue(value);
  return value.toFixed(2);
}

/** One shown value column: a reply column, or OPS made of the OBP and SLG columns. */
export interface TeamValueColumn {
  key: string;
  label: string;
  title: string;
  kind: string;
  value: (t: TeamStatLine) => number;
  sort: (t: TeamStatLine) => number;
}

export function teamValueColumns(columns: readonly TeamStatColumn[]): TeamValueColumn[] {
  const out: TeamValueColumn[] = [];
  const obp = columns.findIndex((c) => c.key === "obp");
  columns.forEach((c, index) => {
    const value = (t: TeamStatLine) => t.values[index] ?? 0;
    out.push({ key: c.key, label: c.label, title: c.title, kind: c.kind, value, sort: (t) => (c.lower ? -value(t) : value(t)) });
    if (c.key === "slg") {
      const ops = (t: TeamStatLine) => (obp < 0 ? 0 : (t.values[obp] ?? 0)) + value(t);
      out.push({ key: "ops", label: "OPS", title: "On-base plus slugging", kind: "rate", value: ops, sort: ops });
    }
  });
  return out;
}

export function teamRows(teams: readonly TeamStatLine[], search: string, conferenceId: Id | null): TeamStatLine[] {
  const needle = search.trim().toLowerCase();
  return teams.filter(
    (t) =>
      (conferenceId === null || t.conference_id === conferenceId) &&
      (needle === "" || t.school.toLowerCase().includes(needle) || t.conference.toLowerCase().includes(needle)),
  );
}

/** The seasons the board offers, oldest first: the known years whose totals are whole. */
export function offeredSeasons(years: readonly number[], whole: readonly number[] | null, season: number | null): number[] {
  const kept = years.filter((y) => (whole === null ? y === season : whole.includes(y)));
  return kept.reverse();
}
