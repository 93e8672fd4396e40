// Label tables and number forms of the coaching career screens.
import { formatSigned, MINUS } from "../format/format";
import { finishLabels, renameTerms } from "../format/naming";
import type { CoachDeparture, Finish, Goal, JobSecurity, Pace, SeasonVerdict } from "./careerTypes";

export type Tone = "good" | "neutral" | "bad";

export function goalLabel(goal: Goal): string {
  switch (goal.kind) {
    case "omaha":
      return renameTerms("Reach Omaha");
    case "super":
      return "Reach a Super Regional";
    case "tournament":
      return renameTerms("Make the NCAA Tournament");
    case "rpi":
      return `Finish in the RPI top ${goal.rpi}`;
  }
}

export function goalShort(goal: Goal): string {
  switch (goal.kind) {
    case "omaha":
      return renameTerms("Omaha");
    case "super":
      return "Super Regional";
    case "tournament":
      return renameTerms("NCAA Tournament");
    case "rpi":
      return `RPI top ${goal.rpi}`;
  }
}

export const securityLabels: Record<JobSecurity, { label: string; tone: Tone }> = {
  secure: { label: "Secure", tone: "good" },
  stable: { label: "Stable", tone: "neutral" },
  hot_seat: { label: "Hot Seat", tone: "bad" },
  danger: { label: "On the Brink", tone: "bad" },
};

export const verdictLabels: Record<SeasonVerdict, { label: string; tone: Tone; sentence: string }> = {
  exceeded: { label: "Exceeded", tone: "good", sentence: "Beat the mandate." },
  met: { label: "Met", tone: "neutral", sentence: "Met the mandate." },
  fell_short: { label: "Fell Short", tone: "bad", sentence: "Short of the mandate." },
  failed: { label: "Failed", tone: "bad", sentence: "Well short of the mandate." },
};

export const paceLabels: Record<Pace, { label: string; tone: Tone }> = {
  ahead: { label: "Ahead", tone: "good" },
  on_track: { label: "On Track", tone: "neutral" },
  behind: { label: "Behind", tone: "bad" },
};

export const departureLabels: Record<CoachDeparture, string> = {
  fired: "Fired",
  retired: "Retired",
  left: "Left",
};

export function finishLabel(finish: Finish): string {
  return finishLabels[finish] ?? "";
}

/** Security zones of the meter, 0 to 100. */
export const securityZones: ReadonlyArray<{ key: JobSecurity; from: number; to: number }> = [
  { key: "danger", from: 0, to: 15 },
  { key: "hot_seat", from: 15, to: 35 },
  { key: "stable", from: 35, to: 60 },
  { key: "secure", from: 60, to: 100 },
];

/** A grade or recruiting part: one decimal, "+" from zero up. */
export function formatGradeTenth(v: number): string {
  const body = Math.abs(v).toFixed(1);
  if (v < 0 && body !== "0.0") return `${MINUS}${body}`;
  return `+${body}`;
}

/** A grade rounded to a whole number: "0" for zero, else signed. */
export function formatGradeWhole(v: number): string {
  return formatSigned(Math.round(v));
}

/** Tone class of a text span; neutral has none. */
export function toneClass(tone: Tone): string | undefined {
  return tone === "neutral" ? undefined : tone;
}

export function plural(n: number, one: string, many: string): string {
  return `${n} ${n === 1 ? one : many}`;
}

export interface FiringLine {
  firing: boolean;
  grace: number;
  seasons: number;
}

export function firingStatus({ firing, grace, seasons }: FiringLine): string {
  if (!firing) return "Firing off";
  if (grace > 0) return "Protected this season";
  return `Season ${seasons}`;
}

/** Winning fraction with three decimals and no leading zero; "—" without games. */
export function formatPct(w: number, l: number): string {
  if (w + l === 0) return "—";
  return (w / (w + l)).toFixed(3).replace(/^0/, "");
}
