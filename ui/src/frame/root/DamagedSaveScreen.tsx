import { useSyncExternalStore } from "react";
import { Button } from "../../controls/Button";
import { Icon } from "../../controls/Icon";
import { saveDamage, subscribeSaveDamage } from "../saveDamage";

/** The damaged-save error a command answered for the open save, or null. */
export function useSaveDamage(): string | null {
  return useSyncExternalStore(subscribeSaveDamage, saveDamage);
}

/** Shown in place of the game once the open save's file is known to be damaged: it can only be left. */
export function DamagedSaveScreen({ reason, onExit }: { reason: string; onExit: () => void }) {
  return (
    <div className="crash" role="alert">
      <div className="crash-panel">
        <span className="eyebrow">Damaged save</span>
        <h1 className="display">This save can’t be played.</h1>
        <p className="muted">
          Part of its file is damaged, so the game stopped before writing anything more into it. Other saves are not
          affected.
        </p>
        <pre className="crash-report">{reason}</pre>
        <div className="crash-actions">
          <Button variant="primary" onClick={onExit}>
            <Icon name="exit" />
            Main Menu
          </Button>
        </div>
      </div>
    </div>
  );
}
