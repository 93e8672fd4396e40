// The recruiting pitch's card list and budget strip. The recruiting screens
// supply the cards and the budget; these only draw them.
import { bustChance, bustLabel, formatRange, type RatingRange } from "../format/format";

export function PitchCardHead() {
  return (
    <div className="pitch-card-head" aria-hidden="true">
      <span />
      <span>Card</span>
      <span>Interest</span>
      <span>Cost</span>
      <span>Bust</span>
    </div>
  );
}

export interface PitchCardButtonProps {
  name: string;
  cost: RatingRange;
  effect: RatingRange;
  budgetLeft: number;
  hotkey: string;
  disabled?: boolean;
  onPlay: () => void;
  onPreview: (on: boolean) => void;
}

export function PitchCardButton({ name, cost, effect, budgetLeft, hotkey, disabled, onPlay, onPreview }: PitchCardButtonProps) {
  const chance = bustChance(cost, budgetLeft);
  const risk = chance === 0 ? "safe" : chance === 1 ? "bust" : "risky";
  return (
    <button
      type="button"
      className={`pitch-card ${risk}`}
      disabled={disabled}
      onClick={onPlay}
      onPointerEnter={() => onPreview(true)}
      onPointerLeave={() => onPreview(false)}
      onFocus={() => onPreview(true)}
      onBlur={() => onPreview(false)}
    >
      <kbd>{hotkey}</kbd>
      <span className="pc-name">{name}</span>
      <span className="pc-effect num">+{formatRange(effect)}</span>
      <span className="pc-cost num">{formatRange(cost)}</span>
      <span className="pc-risk">
        <span className="pc-risk-bar" style={{ width: `${Math.round(chance * 100)}%` }} />
        <span className="pc-risk-label">{bustLabel(chance)}</span>
      </span>
    </button>
  );
}

const MAX_OVER_CELLS = 8;

export interface PitchBudgetProps {
  budget: number;
  remaining: number;
  preview?: RatingRange | null;
  lastCost?: number;
}

/** Class of each budget cell, then the overflow cells; exported for tests. */
export function budgetCells(budget: number, remaining: number, preview: RatingRange | null | undefined, lastCost: number) {
  const spent = budget - Math.max(0, remaining);
  const spentBefore = budget - Math.max(0, remaining + lastCost);
  const overflow = preview ? Math.max(0, preview[1] - remaining) : remaining < 0 ? -remaining : 0;
  const cells: string[] = [];
  for (let k = 0; k < budget; k++) {
    if (k < spent) cells.push(k >= spentBefore ? "spent just" : "spent");
    else if (!preview) cells.push("");
    else {
      const j = k - spent;
      cells.push(j < preview[0] ? "sure" : j < preview[1] ? "maybe" : "");
    }
  }
  const over = Math.min(overflow, MAX_OVER_CELLS);
  for (let k = 0; k < over; k++) cells.push(remaining < 0 ? "over just" : "over");
  return { cells, overflow };
}

export function PitchBudget({ budget, remaining, preview, lastCost = 0 }: PitchBudgetProps) {
  const { cells, overflow } = budgetCells(budget, remaining, preview, lastCost);
  let outlook: string | null = null;
  if (preview) {
    const [p1, p2] = preview;
    if (overflow > 0) outlook = p1 > remaining ? "busts" : `${Math.max(0, remaining - p2)}–${remaining - p1} left, or bust`;
    else outlook = `${remaining - p2}–${remaining - p1} left`;
  }
  return (
    <div className="pitch-budget">
      <div className="pitch-budget-head">
        <span className="eyebrow">Budget</span>{" "}
        <span className="num">
          <b>{Math.max(0, remaining)}</b> <span className="faint">/ {budget}</span>
        </span>
        {outlook !== null && (
          <>
            {" → "}
            <span className={overflow > 0 ? "bad" : "muted"}>{outlook}</span>
          </>
        )}
      </div>
      <div
        className="pb-cells"
        role="meter"
        aria-label="Pitch budget"
        aria-valuenow={remaining}
        aria-valuemin={0}
        aria-valuemax={budget}
      >
        {cells.map((cell, k) => (
          <span key={k} className={cell || undefined} />
        ))}
      </div>
    </div>
  );
}
