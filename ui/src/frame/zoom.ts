/**
 * The CSS zoom of the document root (the plain-browser UI scale); 1 inside
 * the desktop shell, where the web view zooms instead. Positions measured in
 * page coordinates are divided by it before being used as fixed positions.
 */
export function rootZoom(): number {
  const value = parseFloat(getComputedStyle(document.documentElement).getPropertyValue("zoom"));
  return Number.isFinite(value) && value > 0 ? value : 1;
}
