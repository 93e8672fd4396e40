// Counting figures and timed entrances for the recruiting dialogs; both show
// their end state at once under reduced motion.
import { useEffect, useRef, useState } from "react";
import { prefersReducedMotion } from "../frame/motion";

export const easeOut = (t: number) => 1 - (1 - t) ** 3;

/** The figure at time t (ms) of a count from `from` to `to` over `duration`. */
export function countAt(from: number, to: number, t: number, duration: number): number {
  if (t >= duration) return to;
  return Math.round(from + (to - from) * easeOut(Math.max(0, t) / duration));
}

/** Counts from `from` to `to` over `duration` ms after `delay`; `skip` jumps to the end. */
export function useCountUp(to: number, { from = 0, duration = 800, delay = 0, skip = false } = {}): number {
  const still = skip || prefersReducedMotion();
  const [value, setValue] = useState(still ? to : from);
  const start = useRef(from);
  const shown = useRef(value);
  shown.current = value;

  useEffect(() => {
    if (still) {
      setValue(to);
      return;
    }
    const origin = start.current;
    let frame = 0;
    let began: number | null = null;
    const step = (now: number) => {
      began ??= now + delay;
      const v = countAt(origin, to, now - began, duration);
      setValue(v);
      if (v !== to || now - began < duration) frame = requestAnimationFrame(step);
    };
    frame = requestAnimationFrame(step);
    return () => {
      cancelAnimationFrame(frame);
      start.current = shown.current;
    };
  }, [to, duration, delay, still]);

  return still ? to : value;
}

/** False until `delay` ms have passed (true at once when `skip` or reduced motion). */
export function useEntered(delay: number, skip = false): boolean {
  const still = skip || prefersReducedMotion();
  const [entered, setEntered] = useState(still);
  useEffect(() => {
    if (still) {
      setEntered(true);
      return;
    }
    const timer = setTimeout(() => setEntered(true), delay);
    return () => clearTimeout(timer);
  }, [delay, still]);
  return still || entered;
}
