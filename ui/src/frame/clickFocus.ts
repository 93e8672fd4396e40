// A mouse click leaves the focus on the clicked button, where a screen's keys
// (Enter to step, Enter to close) stand aside for it. These hand the focus back.
import { useEffect } from "react";

/**
 * After a mouse click on a button within `scope`, the focus goes to the dialog
 * around it, or off the button when there is none. A keyboard press (a click
 * without a pointer count) and a button that opened a list keep the focus.
 */
export function releaseClickFocus(event: MouseEvent, scope: Element): void {
  if (event.detail === 0 || !(event.target instanceof Element)) return;
  const button = event.target.closest("button");
  if (!button || !scope.contains(button) || button.hasAttribute("aria-haspopup")) return;
  if (document.activeElement !== button) return;
  const dialog = button.closest<HTMLElement>("[role='dialog']");
  if (dialog) dialog.focus({ preventScroll: true });
  else button.blur();
}

/**
 * Releases the focus after mouse clicks on buttons inside the elements matching `selector`.
 * It listens on the document: a button whose click stops there keeps the focus.
 */
export function useReleaseClickFocus(selector: string, enabled = true): void {
  useEffect(() => {
    if (!enabled) return;
    const onClick = (event: MouseEvent) => {
      const target = event.target instanceof Element ? event.target : null;
      const scope = target?.closest(selector);
      if (scope) releaseClickFocus(event, scope);
    };
    document.addEventListener("click", onClick);
    return () => document.removeEventListener("click", onClick);
  }, [selector, enabled]);
}
