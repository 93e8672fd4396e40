// The page's reduced-motion switch (the user's setting) and the query that
// animated screens ask before animating.

export function setReduceMotion(on: boolean): void {
  if (on) document.documentElement.setAttribute("data-motion", "reduce");
  else document.documentElement.removeAttribute("data-motion");
}

export function prefersReducedMotion(): boolean {
  if (document.documentElement.getAttribute("data-motion") === "reduce") return true;
  try {
    return window.matchMedia("(prefers-reduced-motion: reduce)").matches;
  } catch {
    return false;
  }
}
