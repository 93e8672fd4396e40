// The texts every Mount Rushmore piece shows for a face: years, legacy, honors, the
// title line and the one-line career summary.
import { EN_DASH } from "../../format/format";
import { renameTerms } from "../../format/naming";
import { awardNames } from "../../awards/awardLabels";
import type { FaceHonor, RushmoreFace } from "./rushmoreTypes";

export const MIDDLE_DOT = " \u00b7 ";
export const TIMES = "\u00d7";

export const SCOPE_LEGACY_TIP = "60% WAR, 30% awards, 10% team success, against the scope's best";
export const SCHOOL_LEGACY_TIP = "60% WAR, 30% awards, 10% team success, against the school's best";
export const QUALIFY_LINE = "2 seasons · 3.0 WAR to qualify";

/** 2031 for one season; 2029–32 and 2099–01 for longer spans. */
export function yearsText(f: Pick<RushmoreFace, "first" | "last">): string {
  if (f.first === f.last) return String(f.first);
  return `${f.first}${EN_DASH}${String(((f.last % 100) + 100) % 100).padStart(2, "0")}`;
}

export function legacyNumber(f: Pick<RushmoreFace, "score">): number {
  return Math.round(f.score * 100);
}

export function warText(f: Pick<RushmoreFace, "war">): string {
  return f.war.toFixed(1);
}

/** The team honours keep their name at either level; the others say "Conference" below national. */
export function honorName(h: Pick<FaceHonor, "kind" | "national">): string {
  const name = (awardNames as Record<string, string>)[h.kind] ?? h.kind;
  if (h.national || h.kind === "all_american" || h.kind === "all_conference") return name;
  return `Conference ${name}`;
}

export function honorText(h: FaceHonor): string {
  const name = honorName(h);
  return h.count > 1 ? `${h.count}${TIMES} ${name}` : name;
}

export function titleLine(f: Pick<RushmoreFace, "titles" | "best_year" | "omaha">): string | null {
  if (f.titles === 1 && f.best_year !== null) return `${f.best_year} national champion`;
  if (f.titles > 1) return `${f.titles}${TIMES} national champion`;
  if (f.omaha > 0) return `${f.omaha} ${renameTerms("CWS")} ${f.omaha === 1 ? "trip" : "trips"}`;
  return null;
}

/** Every honour, then the title line. */
export function honorsList(f: RushmoreFace): string[] {
  const title = titleLine(f);
  return [...f.honors.map(honorText), ...(title === null ? [] : [title])];
}

/** "8.4 WAR · 2× Gold Glove · All-Conference · 2031 national champion". */
export function summaryLine(f: RushmoreFace): string {
  const title = titleLine(f);
  return [`${warText(f)} WAR`, ...f.honors.slice(0, 2).map(honorText), ...(title === null ? [] : [title])].join(
    MIDDLE_DOT,
  );
}

/** Split at the last blank: ["Jo Ann", "Smith"]. */
export function nameParts(name: string): [string, string] {
  const at = name.lastIndexOf(" ");
  return at < 0 ? ["", name] : [name.slice(0, at), name.slice(at + 1)];
}
