import { stepUiScale, uiScaleSteps, useUiScale } from "./uiScale";
import { MINUS } from "../format/format";

export function ScaleControl({ compact = false }: { compact?: boolean }) {
  const scale = useUiScale();
  const percent = Math.round(scale * 100);
  return (
    <div className="scale-control" role="group" aria-label="UI scale" title={`UI scale ${percent}% · Ctrl+0 resets`}>
      <button type="button" aria-label="Smaller" disabled={scale <= uiScaleSteps[0]} onClick={() => stepUiScale(-1)}>
        A{MINUS}
      </button>
      {!compact && (
        <button type="button" className="num" title="Reset (Ctrl+0)" onClick={() => stepUiScale(0)}>
          {percent}%
        </button>
      )}
      <button
        type="button"
        aria-label="Larger"
        disabled={scale >= uiScaleSteps[uiScaleSteps.length - 1]!}
        onClick={() => stepUiScale(1)}
      >
        A+
      </button>
    </div>
  );
}
