import { useEffect, useRef, useState, type ReactNode } from "react";
import { Button, type ButtonSize, type ButtonVariant } from "./Button";
import { Icon } from "./Icon";

const ARMED_MS = 6000;

export interface ConfirmButtonProps {
  confirm: ReactNode;
  onConfirm: () => void;
  variant?: ButtonVariant;
  confirmVariant?: ButtonVariant;
  size?: ButtonSize;
  disabled?: boolean;
  busy?: boolean;
  title?: string;
  children?: ReactNode;
}

/** A button that asks for a second, explicit press before acting. */
export function ConfirmButton({
  confirm,
  onConfirm,
  variant = "default",
  confirmVariant = "primary",
  size,
  disabled = false,
  busy = false,
  title,
  children,
}: ConfirmButtonProps) {
  const [armed, setArmed] = useState(false);
  const group = useRef<HTMLSpanElement>(null);
  const go = useRef<HTMLButtonElement>(null);
  const isArmed = armed && !disabled;

  useEffect(() => {
    if (disabled) setArmed(false);
  }, [disabled]);

  useEffect(() => {
    if (!isArmed) return;
    go.current?.focus();
    const timer = window.setTimeout(() => setArmed(false), ARMED_MS);
    const onPointer = (event: MouseEvent) => {
      if (!group.current?.contains(event.target as Node)) setArmed(false);
    };
    const onKey = (event: KeyboardEvent) => {
      if (event.key === "Escape") setArmed(false);
    };
    document.addEventListener("mousedown", onPointer);
    document.addEventListener("keydown", onKey);
    return () => {
      window.clearTimeout(timer);
      document.removeEventListener("mousedown", onPointer);
      document.removeEventListener("keydown", onKey);
    };
  }, [isArmed]);

  if (!isArmed) {
    return (
      <Button variant={variant} size={size} title={title} disabled={disabled} busy={busy} onClick={() => setArmed(true)}>
        {children}
      </Button>
    );
  }
  return (
    <span className="confirm armed" ref={group}>
      <Button
        ref={go}
        className="confirm-go"
        variant={confirmVariant}
        size={size}
        onClick={() => {
          setArmed(false);
          onConfirm();
        }}
      >
        {confirm}
      </Button>
      <Button variant="quiet" size={size} aria-label="Cancel" title="Cancel" onClick={() => setArmed(false)}>
        <Icon name="close" />
      </Button>
    </span>
  );
}
