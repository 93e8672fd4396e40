// Award names and labels shared by the awards screens and the player profile. Every
// name passes through the naming map when read.
import { renamingView } from "../format/naming";

export type AwardKind =
  | "player_of_year"
  | "pitcher_of_year"
  | "freshman_of_year"
  | "coach_of_year"
  | "all_american"
  | "all_conference"
  | "gold_glove"
  | "silver_slugger";

export const awardNames = renamingView({
  player_of_year: "Player of the Year",
  pitcher_of_year: "Pitcher of the Year",
  freshman_of_year: "Freshman of the Year",
  coach_of_year: "Coach of the Year",
  all_american: "All-American",
  all_conference: "All-Conference",
  gold_glove: "Gold Glove",
  silver_slugger: "Silver Slugger",
});

export const SINGLE_AWARDS = ["player_of_year", "pitcher_of_year", "freshman_of_year"] as const;

const TEAM_WORDS = ["first", "second", "third"];

/** The fields of an award that its label reads. */
export interface AwardFacts {
  kind: string;
  /** The conference's abbreviation; null for a national award. */
  conference: string | null;
  team: number;
  slot: string | null;
}

function named(kind: string): string {
  return (awardNames as Record<string, string>)[kind] ?? kind;
}

/** "National Player of the Year", "SEC Gold Glove, SS", "All-American, first team, C". */
export function awardLabel(a: AwardFacts): string {
  const scope = a.conference ?? "National";
  switch (a.kind) {
    case "gold_glove":
    case "silver_slugger":
      return `${scope} ${named(a.kind)}, ${a.slot ?? ""}`;
    case "all_american":
      return `${named(a.kind)}, ${TEAM_WORDS[a.team - 1] ?? "first"} team, ${a.slot ?? ""}`;
    case "all_conference":
      return `${a.conference ?? ""} ${named(a.kind)}, ${a.slot ?? ""}`;
    default:
      return `${scope} ${named(a.kind)}`;
  }
}

/** Sorting order of a player's honors: the big awards first, conference after national. */
export function awardOrder(a: AwardFacts): number {
  const conference = a.conference !== null;
  switch (a.kind) {
    case "player_of_year":
      return conference ? 0.5 : 0;
    case "pitcher_of_year":
      return conference ? 1.5 : 1;
    case "freshman_of_year":
      return conference ? 2.5 : 2;
    case "all_american":
      return 3 + a.team;
    case "all_conference":
      return 6.5;
    case "gold_glove":
      return conference ? 9 : 7;
    case "silver_slugger":
      return conference ? 10 : 8;
    default:
      return 11;
  }
}

/** The text after the last blank. */
export function lastName(name: string): string {
  const at = name.lastIndexOf(" ");
  return at < 0 ? name : name.slice(at + 1);
}
