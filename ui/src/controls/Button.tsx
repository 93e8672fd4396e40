import type { ComponentPropsWithRef } from "react";

export type ButtonVariant = "default" | "primary" | "quiet" | "danger";
export type ButtonSize = "sm" | "lg";

export interface ButtonProps extends ComponentPropsWithRef<"button"> {
  variant?: ButtonVariant;
  size?: ButtonSize;
  busy?: boolean;
}

export function buttonClass(variant: ButtonVariant = "default", size?: ButtonSize, extra?: string): string {
  return ["btn", variant !== "default" && `btn-${variant}`, size && `btn-${size}`, extra]
    .filter(Boolean)
    .join(" ");
}

export function Button({ variant = "default", size, busy = false, className, disabled, children, type, ...rest }: ButtonProps) {
  return (
    <button
      {...rest}
      type={type ?? "button"}
      className={buttonClass(variant, size, [busy && "busy", className].filter(Boolean).join(" ") || undefined)}
      disabled={disabled || busy}
      aria-busy={busy || undefined}
    >
      {busy && <span className="spinner" aria-hidden="true" />}
      {children}
    </button>
  );
}
