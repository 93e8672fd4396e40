import { useLayoutEffect, useState } from "react";

/**
 * The content width of an element in whole pixels, followed on every resize;
 * null until it has been measured with a width above zero.
 */
export function useContainerWidth<T extends HTMLElement>(): [(el: T | null) => void, number | null] {
  const [element, setElement] = useState<T | null>(null);
  const [width, setWidth] = useState<number | null>(null);
  useLayoutEffect(() => {
    if (!element) return;
    const take = (w: number) => {
      if (w > 0) setWidth(Math.floor(w));
    };
    // Measure before the first paint so the chart never appears a frame late.
    take(element.clientWidth);
    if (typeof ResizeObserver === "undefined") return;
    const observer = new ResizeObserver((entries) => {
      for (const entry of entries) take(entry.contentRect.width);
    });
    observer.observe(element);
    return () => observer.disconnect();
  }, [element]);
  return [setElement, width];
}
