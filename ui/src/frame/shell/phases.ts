// The season cycle as the interface names it, and where each phase opens.
import type { GameState, Phase } from "../api";
import type { IconName } from "../../controls/Icon";

export const phaseCycle: ReadonlyArray<{ id: Phase; label: string }> = [
  { id: "preseason", label: "Preseason" },
  { id: "regular_season", label: "Regular Season" },
  { id: "postseason", label: "Postseason" },
  { id: "postseason_wrap", label: "Season Review" },
  { id: "program_investment", label: "Budget" },
  { id: "roster_attrition", label: "Roster Turnover" },
  { id: "recruiting", label: "Recruiting" },
  { id: "class_rankings", label: "Class Rankings" },
  { id: "development", label: "Development" },
];

/** The phase's label, or the id itself for an id outside the cycle. */
export function phaseLabel(phase: string): string {
  return phaseCycle.find((p) => p.id === phase)?.label ?? phase;
}

export function phaseIndex(phase: string): number {
  return phaseCycle.findIndex((p) => p.id === phase);
}

/** The phases with a screen of their own (the `phase` view). */
export const phaseScreens: Partial<Record<Phase, { label: string; icon: IconName }>> = {
  preseason: { label: "Preview", icon: "preview" },
  postseason_wrap: { label: "Team Review", icon: "review" },
  program_investment: { label: "Budget", icon: "money" },
  roster_attrition: { label: "Departing Players", icon: "turnover" },
  recruiting: { label: "Recruiting", icon: "recruit" },
  class_rankings: { label: "Class Rankings", icon: "recruit" },
  development: { label: "Development", icon: "growth" },
};

export interface GameDay {
  game_id: number;
  started: boolean;
}

export function gameDayOf(state: GameState): GameDay | null {
  const day = state.game_day as GameDay | null | undefined;
  return day && typeof day === "object" ? day : null;
}

/** The view a state opens on: Game Day, else the phase's own screen. */
export function startView(state: GameState): string {
  if (gameDayOf(state)) return "game";
  if (phaseScreens[state.phase]) return "phase";
  if (state.phase === "postseason") return "postseason";
  return "home";
}
