// The Home screen's mandate tile and national rank rows, worked out from the
// `mandate` and `team_ranks` replies.
import { formatOrdinal, formatRate } from "../../format/format";
import { renamingView } from "../../format/naming";

export interface Mandate {
  goal: { kind: string; rpi: number };
  rpi: number | null;
  pace: "ahead" | "on_track" | "behind" | null;
  status: "secure" | "stable" | "hot_seat" | "danger";
  security: number;
  firing: boolean;
  grace: number;
  seasons: number;
}

export interface TeamRank {
  key: string;
  label: string;
  title: string;
  kind: string;
  value: number;
  national: number | null;
  teams: number;
}

const goalLabels = renamingView({ omaha: "Omaha", super: "Super Regional", tournament: "NCAA Tournament" } as Record<string, string>);

export function goalLabel(goal: Mandate["goal"]): string {
  return goalLabels[goal.kind] ?? `RPI top ${goal.rpi}`;
}

export const paceLabels = { ahead: ["Ahead", "good"], on_track: ["On Track", ""], behind: ["Behind", "bad"] } as const;
export const statusLabels = {
  secure: ["Secure", "good"],
  stable: ["Stable", ""],
  hot_seat: ["Hot Seat", "bad"],
  danger: ["On the Brink", "bad"],
} as const;

export function firingText(m: Pick<Mandate, "grace" | "firing" | "seasons">): string {
  if (m.grace > 0) return "Protected this season";
  return m.firing ? `Season ${m.seasons}` : "Firing off";
}

/** Where a rank sits on the mandate track, in percent: rank 1 at the right end. */
export function trackPosition(rank: number, programs: number): number {
  const p = (1 - Math.log(rank) / Math.log(Math.max(2, programs))) * 100;
  return Math.min(100, Math.max(0, p));
}

export const RANK_KEYS = ["avg", "hr", "era", "k9", "fpct"];

export interface RankRow {
  key: string;
  label: string;
  title: string;
  ours: TeamRank;
  theirs: TeamRank;
}

/** The rows of the national rank panel; none unless both sides have ranks. */
export function rankRows(ours: readonly TeamRank[], theirs: readonly TeamRank[]): RankRow[] {
  if (ours.length === 0 || theirs.length === 0 || !(ours[0].teams > 0)) return [];
  return RANK_KEYS.flatMap((key) => {
    const a = ours.find((e) => e.key === key);
    const b = theirs.find((e) => e.key === key);
    return a && b ? [{ key, label: a.label, title: a.title, ours: a, theirs: b }] : [];
  });
}

/** Bar width in percent: the best place fills it, an unranked side gets the stub. */
export function rankBar(e: Pick<TeamRank, "national" | "teams">): number {
  if (e.national === null || !(e.teams > 0)) return 4;
  return Math.max(4, Math.round(((e.teams - e.national + 1) / e.teams) * 100));
}

export function rankValue(e: Pick<TeamRank, "key" | "kind" | "value">): string {
  if (e.kind === "rate") return formatRate(e.value, 1);
  if (e.kind === "per") return e.value.toFixed(e.key === "era" ? 2 : 1);
  return String(Math.round(e.value));
}

export const rankPlace = (e: Pick<TeamRank, "national">) => (e.national === null ? "—" : formatOrdinal(e.national));
