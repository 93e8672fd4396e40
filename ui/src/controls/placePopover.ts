// Placement of the floating panels (info tips, mini profiles) next to the
// element that opened them, kept inside the window.

const EDGE = 12;
const GAP = 8;

/**
 * Places `panel` (position: fixed) below `anchor`, or above when it does not
 * fit below. Works in screen pixels and divides by the UI scale, measured as
 * the panel's rendered width over its layout width. With `shrink` the panel
 * keeps its own width up to the limit instead of taking all of it.
 */
export function placePopover(panel: HTMLElement, anchor: HTMLElement, maxWidth: number, shrink = false): void {
  const layoutWidth = panel.offsetWidth;
  const z = layoutWidth > 0 ? panel.getBoundingClientRect().width / layoutWidth || 1 : 1;
  const viewW = window.innerWidth;
  const viewH = window.innerHeight;
  panel.style[shrink ? "maxWidth" : "width"] = `${Math.min(maxWidth, (viewW - 24) / z)}px`;

  const box = panel.getBoundingClientRect();
  const at = anchor.getBoundingClientRect();
  const fitsBelow = at.bottom + GAP + box.height <= viewH - EDGE;
  let top = fitsBelow ? at.bottom + GAP : at.top - GAP - box.height;
  const left = Math.min(Math.max(at.left, EDGE), viewW - box.width - EDGE);
  top = Math.min(Math.max(top, EDGE), viewH - box.height - EDGE);
  panel.style.left = `${left / z}px`;
  panel.style.top = `${top / z}px`;
}

/** True where the page's popover mechanism (top layer, light dismiss) exists. */
export function supportsPopover(): boolean {
  return typeof HTMLElement !== "undefined" && typeof HTMLElement.prototype.showPopover === "function";
}
