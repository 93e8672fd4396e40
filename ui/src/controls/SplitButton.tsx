import type { ReactNode } from "react";
import { Button, buttonClass, type ButtonVariant } from "./Button";
import { Icon } from "./Icon";
import { Select, type SelectOption } from "./Select";

export interface SplitButtonProps<V extends string | number> {
  onClick: () => void;
  options: ReadonlyArray<SelectOption<V>>;
  onPick: (value: V) => void;
  label: ReactNode;
  variant?: ButtonVariant;
  disabled?: boolean;
  busy?: boolean;
  title?: string;
  /** The accessible name of the menu. */
  menuLabel?: string;
}

/** A button with an attached menu of related actions. */
export function SplitButton<V extends string | number>({
  onClick,
  options,
  onPick,
  label,
  variant = "default",
  disabled = false,
  busy = false,
  title,
  menuLabel = "More actions",
}: SplitButtonProps<V>) {
  return (
    <span className="split">
      <Button variant={variant} disabled={disabled} busy={busy} title={title} onClick={onClick}>
        {label}
      </Button>
      <Select<V>
        value={null}
        options={options}
        search={false}
        disabled={disabled || busy}
        label={menuLabel}
        onChange={(value) => {
          if (value !== "") onPick(value);
        }}
        trigger={{ className: buttonClass(variant, undefined, "split-more"), content: <Icon name="down" /> }}
      />
    </span>
  );
}
