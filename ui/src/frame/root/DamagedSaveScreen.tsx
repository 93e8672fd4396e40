import { useSyncExternalStore } from "react";
import { MainMenuButton, StopPanel } from "../crash/StopPanel";
import { saveDamage, subscribeSaveDamage } from "../saveDamage";

/** The damaged-save error a command answered for the open save, or null. */
export function useSaveDamage(): string | null {
  return useSyncExternalStore(subscribeSaveDamage, saveDamage);
}

/** Shown in place of the game once the open save's file is known to be damaged: it can only be left. */
export function DamagedSaveScreen({ reason, onExit }: { reason: string; onExit: () => void }) {
  return (
    <StopPanel
      alert
      eyebrow="Damaged save"
      title="This save can’t be played."
      note="Part of its file is damaged, so the game stopped before writing anything more into it. Other saves are not affected."
      report={reason}
    >
      <MainMenuButton onClick={onExit} />
    </StopPanel>
  );
}
