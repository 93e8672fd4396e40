import type { ReactNode } from "react";

export function Field({ label, children }: { label: ReactNode; children: ReactNode }) {
  return (
    <label className="field">
      <span className="eyebrow">{label}</span>
      {children}
    </label>
  );
}
