import type { ReactNode } from "react";

export interface SegmentedOption<V extends string | number> {
  value: V;
  label: ReactNode;
  title?: string;
  disabled?: boolean;
  lead?: ReactNode;
  count?: number;
}

export interface SegmentedProps<V extends string | number> {
  options: ReadonlyArray<SegmentedOption<V>>;
  value: V;
  onChange: (value: V) => void;
  label: string;
  size?: "sm";
}

export function Segmented<V extends string | number>({ options, value, onChange, label, size }: SegmentedProps<V>) {
  return (
    <div className={size ? `segmented segmented-${size}` : "segmented"} role="group" aria-label={label}>
      {options.map((option) => (
        <button
          key={String(option.value)}
          type="button"
          aria-pressed={option.value === value}
          title={option.title}
          disabled={option.disabled}
          onClick={() => onChange(option.value)}
        >
          {option.lead}
          {option.label}
          {option.count !== undefined && <span className="count">{option.count}</span>}
        </button>
      ))}
    </div>
  );
}
