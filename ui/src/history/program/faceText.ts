// The text forms of a Mount Rushmore face: its career years, honours and legacy line.
import type { Id } from "../../frame/api";
import { EN_DASH } from "../../frame/format";
import { renameTerms } from "../../frame/naming";
import type { SchoolColors } from "../../frame/theme";
import { awardNames } from "../../awards/awardLabels";

export interface MountainFace {
  player_id: Id;
  name: string;
  position: string;
  program_id: Id;
  school: string;
  colors: SchoolColors;
  face_key: string;
  first: number;
  last: number;
  war: number;
  score: number;
  honors: { kind: string; national: boolean; count: number }[];
  titles: number;
  omaha: number;
  best_year: number | null;
}

export function careerYears(first: number, last: number): string {
  if (first === last) return String(first);
  return `${first}${EN_DASH}${String(last % 100).padStart(2, "0")}`;
}

function honorName(kind: string, national: boolean): string {
  const name = (awardNames as Record<string, string>)[kind] ?? kind;
  if (kind === "all_american" || kind === "all_conference" || national) return name;
  return `Conference ${name}`;
}

/** Every honour, then the title line. */
export function faceHonors(face: MountainFace): string[] {
  const out = face.honors.map((h) => `${h.count > 1 ? `${h.count}× ` : ""}${honorName(h.kind, h.national)}`);
  if (face.titles === 1 && face.best_year !== null) out.push(`${face.best_year} national champion`);
  else if (face.titles > 1) out.push(`${face.titles}× national champion`);
  else if (face.omaha > 0) out.push(`${face.omaha} ${renameTerms("CWS")} ${face.omaha === 1 ? "trip" : "trips"}`);
  return out;
}

/** "87 Legacy · 6.4 WAR". */
export function faceLine(face: Pick<MountainFace, "score" | "war">): string {
  return `${Math.round(face.score * 100)} Legacy · ${face.war.toFixed(1)} WAR`;
}
