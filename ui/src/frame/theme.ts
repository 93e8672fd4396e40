// Team-colour theming: five tokens derived from a school's two colours so
// that text stays readable, the accent never reads as the "bad" orange (nor,
// for a replacement, the "good" blue), and grey or black schools still get a
// visible accent.
import { useEffect, type CSSProperties } from "react";
import { contrast, formatHex, hueChroma, isGreyish, luminance, mix, parseHex, readableInk, readableOn, WHITE, type Rgb } from "./colorMath";

export interface SchoolColors {
  primary: string;
  secondary: string;
}

export interface TeamTheme {
  "--team": string;
  "--team-ink": string;
  "--team-mark": string;
  "--team-accent": string;
  "--team-accent-ink": string;
}

export const TEAM_TOKENS = [
  "--team",
  "--team-ink",
  "--team-mark",
  "--team-accent",
  "--team-accent-ink",
] as const;

const DARK_REFERENCE: Rgb = [20, 23, 24];
const BAD_REFERENCE: Rgb = [240, 165, 110];
const FALLBACK_ACCENT: Rgb = [242, 236, 224];
const BAD_HUE = hueChroma(BAD_REFERENCE).hue;

function liftToContrast(c: Rgb, target: number): Rgb {
  let x = c;
  // Twenty steps of 0.05 towards white; the last one is white itself.
  for (let step = 1; step <= 20 && contrast(x, DARK_REFERENCE) < target; step++) {
    x = mix(c, WHITE, step / 20);
  }
  return x;
}

function isNearBad(c: Rgb): boolean {
  const { hue, chroma } = hueChroma(c);
  const distance = Math.abs(hue - BAD_HUE) % 360;
  return chroma > 0.5 && Math.min(distance, 360 - distance) < 12;
}

function isInGood(c: Rgb): boolean {
  const { hue, chroma } = hueChroma(c);
  return chroma > 0.25 && hue >= 185 && hue <= 235;
}

export function deriveTeamTheme(colors: SchoolColors): TeamTheme {
  const p = parseHex(colors.primary);
  const s = parseHex(colors.secondary);

  const team = luminance(p) < 0.012 ? mix(p, WHITE, 0.14) : p;

  let accent: Rgb;
  if (!isGreyish(s) && contrast(s, DARK_REFERENCE) >= 3) accent = s;
  else if (isGreyish(p)) accent = contrast(s, DARK_REFERENCE) >= 3 ? s : WHITE;
  else accent = liftToContrast(p, 3.2);

  if (isNearBad(accent)) {
    const replacement = [s, p]
      .filter((c) => !isGreyish(c))
      .map((c) => liftToContrast(c, 3.2))
      .find((c) => !isNearBad(c) && !isInGood(c));
    accent = replacement ?? FALLBACK_ACCENT;
  }

  const teamInk = readableInk(team);
  // The mark colours the nickname on bands, so it must read as text there.
  const mark = readableOn(team, s);

  return {
    "--team": formatHex(team),
    "--team-ink": formatHex(teamInk),
    "--team-mark": formatHex(mark),
    "--team-accent": formatHex(accent),
    "--team-accent-ink": formatHex(readableInk(accent)),
  };
}

export function themeKey(colors: SchoolColors): string {
  return `${colors.primary}/${colors.secondary}`;
}

/** Sets the five tokens on the element, or removes them to restore the defaults. */
export function applyTeamTheme(
  colors: SchoolColors | null | undefined,
  element: HTMLElement = document.documentElement,
): void {
  if (!colors) {
    for (const token of TEAM_TOKENS) element.style.removeProperty(token);
    return;
  }
  const theme = deriveTeamTheme(colors);
  for (const token of TEAM_TOKENS) element.style.setProperty(token, theme[token]);
}

/** While the caller is shown, the document root wears these colours. */
export function useTeamTheme(colors: SchoolColors | null | undefined): void {
  const key = colors ? themeKey(colors) : null;
  useEffect(() => {
    if (key === null) {
      applyTeamTheme(null);
      return;
    }
    const [primary, secondary] = key.split("/") as [string, string];
    applyTeamTheme({ primary, secondary });
    return () => applyTeamTheme(null);
  }, [key]);
}

// Never emptied: the number of distinct schools on screen is small and each
// caller gets the same object back, which keeps memoised children stable.
const styleCache = new Map<string, CSSProperties>();

export function teamThemeStyle(colors: SchoolColors | null | undefined): CSSProperties | undefined {
  if (!colors) return undefined;
  const key = themeKey(colors);
  let style = styleCache.get(key);
  if (!style) {
    style = deriveTeamTheme(colors) as unknown as CSSProperties;
    styleCache.set(key, style);
  }
  return style;
}
