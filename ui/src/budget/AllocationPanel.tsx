// The "Programs" panel: what the program spends on player development and on recruiting.
import { formatMoney } from "../format/format";
import { Section } from "../frame/layout";
import { Delta, Rating } from "../controls/Rating";
import { Slider } from "../controls/Slider";
import type { BooksRow, BudgetView } from "./budgetView";
import type { Sliders } from "./useAllocationSliders";

const STEP = 25_000;

/** The slider's far mark: the round amount, or the saved one when that is larger. */
function farMark(saved: number, round: number, roundLabel: string) {
  const at = Math.max(round, saved);
  return { at, label: saved > round ? formatMoney(saved) : roundLabel };
}

/** While both sliders rest at $0: says so, with what the program set a year ago when it set anything. */
function NothingSet({ previous }: { previous: BooksRow | null }) {
  const before = previous && previous.development + previous.recruiting > 0 ? previous : null;
  return (
    <p className="budget-zero" role="note">
      <b>Nothing is set for player development or recruiting this year.</b> Both stay at $0 until you move the
      sliders.
      {before && (
        <>
          {" "}
          Last year the program set {formatMoney(before.development)} for development and{" "}
          {formatMoney(before.recruiting)} for recruiting.
        </>
      )}
    </p>
  );
}

export interface AllocationPanelProps {
  view: BudgetView;
  current: BooksRow;
  sliders: Sliders;
  editable: boolean;
}

export function AllocationPanel({ view, current, sliders, editable }: AllocationPanelProps) {
  const { dev, rec } = sliders.values;
  const effect = sliders.effect;
  const head =
    sliders.after < 0 ? (
      <span className="bad">Short {formatMoney(-sliders.after)}</span>
    ) : (
      <span className="num">{formatMoney(dev + rec)} a year</span>
    );
  return (
    <div className="budget-panel">
      <Section label="Programs" actions={head}>
        {editable && dev === 0 && rec === 0 && <NothingSet previous={view.previous} />}
        <div className="budget-sliders">
          <Slider
            label="Player development"
            value={dev}
            min={0}
            max={Math.max(2_000_000, current.development)}
            step={STEP}
            format={formatMoney}
            saved={current.development}
            disabled={!editable}
            marks={[
              { at: 0, label: "$0" },
              { at: 500_000, label: "$500K" },
              farMark(current.development, 1_000_000, "$1M"),
            ]}
            onChange={(v) => sliders.move({ dev: v, rec })}
            sub={
              <span className="budget-effect">
                Development rating <Rating value={effect.development_input} />
                {sliders.dirty && <Delta value={effect.development_input - view.development_input} />}
              </span>
            }
          />
          <Slider
            label="Recruiting"
            value={rec}
            min={0}
            max={Math.max(1_000_000, current.recruiting)}
            step={STEP}
            format={formatMoney}
            saved={current.recruiting}
            disabled={!editable}
            marks={[
              { at: 0, label: "$0" },
              { at: 300_000, label: "$300K" },
              farMark(current.recruiting, 600_000, "$600K"),
            ]}
            onChange={(v) => sliders.move({ dev, rec: v })}
            sub={`+${effect.bonus_pitches} pitches · +${effect.bonus_scouts} scouting a week`}
          />
        </div>
      </Section>
    </div>
  );
}
