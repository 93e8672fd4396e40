import { useEffect, useRef, type CSSProperties, type PointerEvent as ReactPointerEvent, type ReactNode } from "react";
import { Icon } from "./Icon";
import { MINUS } from "../format/format";

export interface SliderMark {
  at: number;
  label: ReactNode;
}

export interface SliderProps {
  label: string;
  value: number;
  min: number;
  max: number;
  step: number;
  onChange: (value: number) => void;
  format?: (value: number) => string;
  saved?: number;
  marks?: ReadonlyArray<SliderMark>;
  disabled?: boolean;
  sub?: ReactNode;
}

const HOLD_DELAY_MS = 400;
const HOLD_REPEAT_MS = 70;

const clamp = (v: number, lo: number, hi: number) => Math.min(hi, Math.max(lo, v));

/** Place along the track: 10 px in from each end. */
function place(v: number, min: number, max: number): string {
  const share = (clamp(v, min, max) - min) / Math.max(1, max - min);
  return `calc(10px + (100% - 20px) * ${share})`;
}

export function Slider({
  label,
  value,
  min,
  max,
  step,
  onChange,
  format = String,
  saved,
  marks,
  disabled = false,
  sub,
}: SliderProps) {
  // The hold timer steps from the newest value, not the one it was armed with.
  const latest = useRef(value);
  latest.current = value;
  const hold = useRef<number | null>(null);

  const stopHold = () => {
    if (hold.current !== null) window.clearTimeout(hold.current);
    hold.current = null;
  };
  useEffect(() => stopHold, []);

  /** Steps once; returns whether the value is still strictly inside the bounds. */
  const stepBy = (direction: 1 | -1, shift: boolean): boolean => {
    const size = shift ? step * 4 : step;
    const next = clamp(Number((latest.current + direction * size).toFixed(10)), min, max);
    if (next !== latest.current) {
      latest.current = next;
      onChange(next);
    }
    return next > min && next < max;
  };

  const onPointerDown = (direction: 1 | -1) => (event: ReactPointerEvent<HTMLButtonElement>) => {
    if (event.button !== 0) return;
    event.currentTarget.setPointerCapture?.(event.pointerId);
    stopHold();
    const shift = event.shiftKey;
    if (!stepBy(direction, shift)) return;
    const repeat = (delay: number) => {
      hold.current = window.setTimeout(() => {
        if (stepBy(direction, shift)) repeat(HOLD_REPEAT_MS);
        else hold.current = null;
      }, delay);
    };
    repeat(HOLD_DELAY_MS);
  };

  const stepButton = (direction: 1 | -1) => {
    const sign = direction > 0 ? "+" : MINUS;
    const word = direction > 0 ? "More" : "Less";
    return (
      <button
        type="button"
        className="slider-step"
        aria-label={`${word} ${label.toLowerCase()}`}
        title={`${sign}${format(step)} · Shift ${sign}${format(step * 4)}`}
        disabled={direction > 0 ? value >= max : value <= min}
        onPointerDown={onPointerDown(direction)}
        onPointerUp={stopHold}
        onPointerCancel={stopHold}
        onLostPointerCapture={stopHold}
        onClick={(event) => {
          // detail 0: activated from the keyboard; pointer presses step on pointerdown.
          if (event.detail === 0) stepBy(direction, event.shiftKey);
        }}
      >
        <Icon name={direction > 0 ? "plus" : "minus"} />
      </button>
    );
  };

  return (
    <div className={disabled ? "slider disabled" : "slider"}>
      <div className="slider-head">
        <span className="eyebrow">{label}</span>
        <span className="slider-value num">{format(value)}</span>
      </div>
      <div className="slider-body">
        {!disabled && stepButton(-1)}
        <div className="slider-track" style={{ "--at": place(value, min, max) } as CSSProperties}>
          <input
            type="range"
            min={min}
            max={max}
            step={step}
            value={value}
            disabled={disabled}
            aria-label={label}
            aria-valuetext={format(value)}
            onChange={(event) => onChange(Number(event.target.value))}
          />
          {saved !== undefined && saved !== value && (
            <span className="slider-saved" style={{ left: place(saved, min, max) }} title={`Now ${format(saved)}`} />
          )}
        </div>
        {!disabled && stepButton(1)}
        {marks && marks.length > 0 && (
          <div className="slider-marks">
            {marks.map((mark) => (
              <span key={mark.at} style={{ left: place(mark.at, min, max) }}>
                {mark.label}
              </span>
            ))}
          </div>
        )}
      </div>
      {sub !== undefined && <div className="slider-sub">{sub}</div>}
    </div>
  );
}
