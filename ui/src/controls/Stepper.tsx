import { Icon } from "./Icon";
import { Select } from "./Select";

export interface StepperProps<V extends string | number> {
  items: readonly V[];
  value: V;
  onChange: (value: V) => void;
  label: string;
  format?: (value: V) => string;
}

/** Previous / pick / next over an ordered list (seasons, weeks). */
export function Stepper<V extends string | number>({ items, value, onChange, label, format = String }: StepperProps<V>) {
  const at = items.indexOf(value);
  const lower = label.toLowerCase();
  return (
    <div className="stepper" role="group" aria-label={label}>
      <button
        type="button"
        className="stepper-btn"
        aria-label={`Previous ${lower}`}
        disabled={at <= 0}
        onClick={() => onChange(items[at - 1]!)}
      >
        <Icon name="left" />
      </button>
      <Select<V>
        compact
        search={false}
        label={label}
        value={value}
        options={[...items].reverse().map((item) => ({ value: item, label: format(item) }))}
        onChange={onChange}
      />
      <button
        type="button"
        className="stepper-btn"
        aria-label={`Next ${lower}`}
        disabled={at < 0 || at >= items.length - 1}
        onClick={() => onChange(items[at + 1]!)}
      >
        <Icon name="right" />
      </button>
    </div>
  );
}
