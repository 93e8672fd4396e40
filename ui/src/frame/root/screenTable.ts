// The screen table as the frame hands it down: the root provides the registry of
// screens.ts, tests their own. Screens reach the table through useScreens, never by
// importing the registry, so no import circle forms.
import { createContext, useContext, type ComponentType, type ReactNode } from "react";
import type { GameState } from "../api";
import type { ProfileDialog } from "../ProfileProvider";
import type { PhaseActionList, PhaseAdvance, ShellScreenProps, ViewKey, WeekReportProps } from "../shell/types";

export interface LeagueSetupProps {
  /** The new save was created: its state goes to the root. */
  onCreated: (state: GameState) => void;
  /** Back to the main menu as it was. */
  onBack: () => void;
}

export interface ProgramChoiceProps {
  state: GameState;
  onChosen: (state: GameState) => void;
  onExit: () => void;
}

/** A provider around every season screen (a dialog host, say); it closes its dialog when the key changes. */
export type ShellProvider = ComponentType<{ navigationKey: string; version: number; children: ReactNode }>;

export interface ScreenTable {
  leagueSetup?: ComponentType<LeagueSetupProps>;
  programChoice?: ComponentType<ProgramChoiceProps>;
  /** Season screens by view key; `schedule` is the one outside preseason. */
  views: Partial<Record<ViewKey, ComponentType<ShellScreenProps>>>;
  /** The `phase` view, by phase. */
  phases: Partial<Record<GameState["phase"], ComponentType<ShellScreenProps>>>;
  /** The `schedule` view in preseason. */
  scheduleSwaps?: ComponentType<ShellScreenProps>;
  phaseActions?: PhaseActionList;
  /** Stands in for an action whose screen is not there, so the bar always leads on. */
  phaseAdvance?: PhaseAdvance;
  weekReport?: ComponentType<WeekReportProps>;
  profileDialog?: ProfileDialog;
  providers?: readonly ShellProvider[];
}

const ScreenContext = createContext<ScreenTable>({ views: {}, phases: {} });

export const ScreenTableProvider = ScreenContext.Provider;

export function useScreens(): ScreenTable {
  return useContext(ScreenContext);
}
