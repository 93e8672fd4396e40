// The fourteen steps of the awards ceremony and what each one stages.
import type { Id } from "../frame/api";
import { renameTerms } from "../format/naming";
import { lastName, SINGLE_AWARDS, type AwardKind } from "./awardLabels";
import type { AwardCeremonyReply, AwardEntry, CoachFinalist } from "./awardTypes";

export type StepKind = AwardKind;

export interface CeremonyStep {
  key: string;
  kind: StepKind;
  /** None for national, else the conference id. */
  scope: Id | null;
  label: string;
}

const SINGLE: ReadonlySet<string> = new Set(SINGLE_AWARDS);

export function isSingleStep(step: CeremonyStep): boolean {
  return SINGLE.has(step.kind);
}

function scopeSteps(scope: Id | null): CeremonyStep[] {
  const national = scope === null;
  const rows: Array<[StepKind, string]> = [
    ["player_of_year", "Player of the Year"],
    ["pitcher_of_year", "Pitcher of the Year"],
    ["freshman_of_year", "Freshman of the Year"],
    ["coach_of_year", "Coach of the Year"],
    national ? ["all_american", "All-Americans"] : ["all_conference", "All-Conference"],
    ["gold_glove", "Gold Gloves"],
    ["silver_slugger", "Silver Sluggers"],
  ];
  return rows.map(([kind, label]) => ({
    key: `${national ? "n" : scope}-${kind}`,
    kind,
    scope,
    label: renameTerms(label),
  }));
}

/** Seven national steps, then the same seven for the user's conference. */
export function ceremonySteps(conferenceId: Id): CeremonyStep[] {
  return [...scopeSteps(null), ...scopeSteps(conferenceId)];
}

function inStep(step: CeremonyStep) {
  return (e: { kind: string; conference_id: Id | null }) => e.kind === step.kind && e.conference_id === step.scope;
}

export const byLastName = <T extends { name: string }>(list: readonly T[]): T[] =>
  [...list].sort((a, b) => lastName(a.name).localeCompare(lastName(b.name)));

export function stepAwards(reply: AwardCeremonyReply, step: CeremonyStep): AwardEntry[] {
  return reply.awards.filter(inStep(step));
}

/** The winner and the cards of a single-award step: the finalists, or the winner alone without any. */
export function singleStep(reply: AwardCeremonyReply, step: CeremonyStep): { winner: AwardEntry | null; cards: AwardEntry[] } {
  const winner = stepAwards(reply, step)[0] ?? null;
  const finalists = reply.finalists.filter(inStep(step));
  return { winner, cards: byLastName(finalists.length > 0 ? finalists : winner ? [winner] : []) };
}

export function coachStep(reply: AwardCeremonyReply, step: CeremonyStep): { winner: CoachFinalist | null; cards: CoachFinalist[] } {
  const cards = reply.coach_finalists.filter((c) => c.conference_id === step.scope);
  return { winner: cards.find((c) => c.rank === 1) ?? null, cards: byLastName(cards) };
}

/** The coach-of-the-year steps whose winner coaches the program. */
export function coachWins(reply: AwardCeremonyReply, steps: readonly CeremonyStep[], programId: Id) {
  return steps
    .filter((s) => s.kind === "coach_of_year")
    .map((s) => ({ step: s, winner: coachStep(reply, s).winner }))
    .filter((w) => w.winner !== null && w.winner.program_id === programId);
}

/** A single-award or coach step with more than one finalist waits for its announcement. */
export function needsAnnouncement(reply: AwardCeremonyReply, step: CeremonyStep, revealed: ReadonlySet<string>): boolean {
  if (revealed.has(step.key)) return false;
  if (isSingleStep(step)) {
    const { winner, cards } = singleStep(reply, step);
    return cards.length > 1 && winner !== null;
  }
  if (step.kind === "coach_of_year") return coachStep(reply, step).cards.length > 1;
  return false;
}

/** The name a revealed single-award or coach step shows in the side panel, with its program. */
export function stepWinner(reply: AwardCeremonyReply, step: CeremonyStep): { name: string; program_id: Id } | null {
  if (isSingleStep(step)) return singleStep(reply, step).winner;
  if (step.kind === "coach_of_year") return coachStep(reply, step).winner;
  return null;
}

export const shownKey = (saveId: string, year: number) => `awards-shown:${saveId}:${year}`;
