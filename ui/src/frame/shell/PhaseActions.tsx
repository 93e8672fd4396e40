// The buttons that move the season on, as the season calendar lists them.
import { Button } from "../../controls/Button";
import { ConfirmButton } from "../../controls/ConfirmButton";
import { ErrorText } from "../feedback";
import { Icon } from "../../controls/Icon";
import { SplitButton } from "../../controls/SplitButton";
import { Tooltip } from "../../controls/Tooltip";
import type { PhaseAction } from "./types";

export interface PhaseActionsProps {
  actions: readonly PhaseAction[];
  busyLabel: string | null;
  locked: boolean;
  error: unknown;
  onRun: (action: PhaseAction) => void;
  onGo: (action: PhaseAction) => void;
}

function Content({ action, busy }: { action: PhaseAction; busy: boolean }) {
  return (
    <>
      {action.icon && !busy && <Icon name={action.icon} />}
      {action.label}
    </>
  );
}

export function PhaseActions({ actions, busyLabel, locked, error, onRun, onGo }: PhaseActionsProps) {
  const running = busyLabel !== null;
  return (
    <div className="phase-actions">
      <ErrorText error={error} />
      {actions.map((action) => {
        const busy = busyLabel === action.label;
        const disabled = running || locked || action.disabled === true;
        const variant = action.primary ? "primary" : "default";
        // The title shows as the page's own tip, which leaves with the button
        // when the action changes the screen.
        let button;
        if (action.menu && action.menu.length > 0) {
          const menu = action.menu;
          button = (
            <SplitButton<string>
              label={<Content action={action} busy={busy} />}
              variant={variant}
              busy={busy}
              disabled={disabled}
              menuLabel="More sims"
              options={menu.map(({ value, label, sub }) => ({ value, label, sub }))}
              onClick={() => onRun(action)}
              onPick={(value) => {
                const entry = menu.find((m) => m.value === value);
                if (entry) onRun({ label: action.label, run: entry.run, sim: true });
              }}
            />
          );
        } else if (action.confirm) {
          button = (
            <ConfirmButton confirm={action.confirm} variant={variant} busy={busy} disabled={disabled} onConfirm={() => onGo(action)}>
              <Content action={action} busy={busy} />
            </ConfirmButton>
          );
        } else {
          button = (
            <Button variant={variant} busy={busy} disabled={disabled} onClick={() => onGo(action)}>
              <Content action={action} busy={busy} />
            </Button>
          );
        }
        return (
          <Tooltip key={action.label} text={action.title}>
            {button}
          </Tooltip>
        );
      })}
    </div>
  );
}
