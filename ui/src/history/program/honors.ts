// A program's honours: the text of each award and the all-time trophy counts.
import type { Id } from "../../frame/api";
import { renamingView } from "../../format/naming";
import { awardNames } from "../../awards/awardLabels";

/** One entry of `program_honors`. */
export interface HonorEntry {
  year: number;
  kind: string;
  /** Null for a national honour. */
  conference_id: Id | null;
  conference: string | null;
  team: number;
  player_id: Id;
  name: string;
  slot: string | null;
  position: string;
  class: string;
  line: string;
}

const TEAM_WORDS = ["first", "second", "third"];

function awardName(kind: string): string {
  return (awardNames as Record<string, string>)[kind] ?? kind;
}

export function honorText(h: Pick<HonorEntry, "kind" | "conference" | "team">): string {
  switch (h.kind) {
    case "all_american":
      return `${awardNames.all_american}, ${TEAM_WORDS[h.team - 1] ?? String(h.team)} team`;
    case "all_conference":
      return `${h.conference ?? ""} ${awardNames.all_conference}`.trim();
    case "gold_glove":
    case "silver_slugger":
      return `${h.conference ?? "National"} ${awardName(h.kind)}`;
    default:
      return h.conference ? `${h.conference} ${awardName(h.kind)}` : awardName(h.kind);
  }
}

const TROPHY_LABELS = renamingView({
  national: {
    player_of_year: "National POY",
    pitcher_of_year: "National Pitcher of the Year",
    freshman_of_year: "National Freshman of the Year",
    all_american: "All-American",
    gold_glove: "National Gold Glove",
    silver_slugger: "National Silver Slugger",
  },
  conference: {
    player_of_year: "Conference POY",
    pitcher_of_year: "Conference Pitcher of the Year",
    freshman_of_year: "Conference Freshman of the Year",
    all_conference: "All-Conference",
    gold_glove: "Conference Gold Glove",
    silver_slugger: "Conference Silver Slugger",
  },
});

export interface Trophy {
  label: string;
  kind: string;
  national: boolean;
  count: number;
}

/** The twelve trophies, national first, counted over every entry. */
export function trophies(entries: readonly HonorEntry[]): Trophy[] {
  const out: Trophy[] = [];
  for (const national of [true, false]) {
    const labels: Record<string, string> = national ? TROPHY_LABELS.national : TROPHY_LABELS.conference;
    for (const kind of Object.keys(labels)) {
      const count = entries.filter((e) => e.kind === kind && (e.conference_id === null) === national).length;
      out.push({ label: labels[kind]!, kind, national, count });
    }
  }
  return out;
}

export type HonorsScope = "national" | "all";

/** The entries a scope lists, newest first (the reply runs oldest first). */
export function scopedHonors(entries: readonly HonorEntry[], scope: HonorsScope): HonorEntry[] {
  return entries.filter((e) => scope === "all" || e.conference_id === null).reverse();
}
