// The pitch dialog's reckoning: card names, and where the user stands in the
// recruit's interest ranking as the pitch gains or loses.
import type { Id } from "../frame/api";
import type { RatingRange } from "../format/format";
import type { CardRange, InterestLine, Pitch, RecruitCard } from "./types";

export function cardName(cost: CardRange): string {
  const average = (cost.min + cost.max) / 2;
  if (average < 3.5) return "Phone Call";
  if (average < 5) return "Film Session";
  if (average < 6.5) return "Campus Visit";
  if (average < 8) return "Home Visit";
  return "Official Visit";
}

export const asRange = (r: CardRange): RatingRange => [r.min, r.max];

export const settled = (pitch: Pitch) => pitch.status !== "open";

/** The gain a settled pitch stored. */
export const pitchGain = (pitch: Pitch) => pitch.result ?? pitch.gained;

/** The recruit card's interest picture when the pitch began. */
export interface PitchSnapshot {
  interest: number;
  rank: number;
  lines: ReadonlyArray<Pick<InterestLine, "program_id" | "school" | "total">>;
}

export function snapshotOf(card: RecruitCard): PitchSnapshot {
  return {
    interest: card.recruit.interest,
    rank: card.recruit.rank,
    lines: card.mine ? [...card.top, card.mine] : card.top,
  };
}

export interface LadderRow {
  n: number;
  programId: Id | null;
  school: string;
  total: number;
  you: boolean;
  passed: boolean;
}

export interface Standing {
  visible: boolean;
  mine: number;
  rank: number;
  /** The school just ahead and the points needed to pass it. */
  next: { school: string; need: number } | null;
  /** With nobody ahead, the best school behind and the margin over it. */
  lead: { school: string; by: number } | null;
  passed: number;
  /** From the row above "You" to one row below the last school passed. */
  ladder: LadderRow[];
}

const TOP = 10;

export function standingOf(snapshot: PitchSnapshot, programId: Id, gained: number): Standing {
  const mine = snapshot.interest + gained;
  const others = snapshot.lines.filter((l) => l.program_id !== programId).sort((a, b) => b.total - a.total);
  const lowest = others[others.length - 1];
  const visible = snapshot.rank <= TOP || others.length < TOP || (lowest !== undefined && mine > lowest.total);
  const ahead = others.filter((l) => l.total >= mine);
  const below = others.filter((l) => l.total < mine);
  const nextLine = ahead[ahead.length - 1];
  const next = nextLine ? { school: nextLine.school, need: nextLine.total - mine + 1 } : null;
  const lead = !nextLine && below[0] ? { school: below[0].school, by: mine - below[0].total } : null;
  const passedLines = others.filter((l) => l.total >= snapshot.interest && l.total < mine);

  // Others keep their order; "You" goes after every line with an equal total.
  const rows: LadderRow[] = [];
  let placed = false;
  for (const line of others) {
    if (!placed && line.total < mine) {
      rows.push({ n: 0, programId: null, school: "You", total: mine, you: true, passed: false });
      placed = true;
    }
    rows.push({
      n: 0,
      programId: line.program_id,
      school: line.school,
      total: line.total,
      you: false,
      passed: passedLines.includes(line),
    });
  }
  if (!placed) rows.push({ n: 0, programId: null, school: "You", total: mine, you: true, passed: false });
  rows.forEach((row, i) => (row.n = i + 1));
  const at = rows.findIndex((r) => r.you);
  const ladder = rows.slice(Math.max(0, at - 1), at + passedLines.length + 2);

  return { visible, mine, rank: 1 + ahead.length, next, lead, passed: passedLines.length, ladder };
}
