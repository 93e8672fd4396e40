// The short text forms of the rivalry views: series, pairs, streaks, result chips, stages.
import { EM_DASH } from "../../format/format";

export function seriesText(w: number, l: number): string {
  const word = w > l ? "Leads" : w < l ? "Trails" : "Tied";
  return `${word} ${w}-${l}`;
}

export function pairText(w: number, l: number): string {
  return w + l === 0 ? EM_DASH : `${w}-${l}`;
}

export function StreakText({ streak }: { streak: number }) {
  if (streak === 0) return <span className="faint">{EM_DASH}</span>;
  return streak > 0 ? <span className="good">W{streak}</span> : <span className="bad">L{-streak}</span>;
}

export function ResultChip({ runsFor, runsAgainst }: { runsFor: number; runsAgainst: number }) {
  const won = runsFor > runsAgainst;
  return (
    <span className="num">
      <b className={won ? "good" : "bad"}>{won ? "W" : "L"}</b> {runsFor}-{runsAgainst}
    </span>
  );
}

// Shown as they stand: the league's naming does not rewrite these.
const STAGES: Record<string, string> = {
  regular: "Regular season",
  conference: "Conf tourney",
  regional: "Regional",
  super: "Super regional",
  cws: "CWS",
  final: "CWS finals",
};

export function stageLabel(stage: string): string {
  return STAGES[stage] ?? stage;
}

/** A heat share as the bar's fill, 0..100. */
export function heatFill(share: number): number {
  return Math.min(100, Math.max(0, share * 100));
}
