// Colour arithmetic on plain RGB triples (channels 0-255, unrounded).

export type Rgb = readonly [number, number, number];

export const WHITE: Rgb = [255, 255, 255];
export const DARK_INK: Rgb = [20, 18, 14];
const BLACK: Rgb = [0, 0, 0];
/** The contrast that body text needs against its background. */
export const READABLE = 4.5;

export function parseHex(hex: string): Rgb {
  let digits = hex.replace(/^#/, "");
  if (digits.length === 3) digits = [...digits].map((d) => d + d).join("");
  const n = parseInt(digits, 16);
  return [(n >> 16) & 0xff, (n >> 8) & 0xff, n & 0xff];
}

export function formatHex(c: Rgb): string {
  return (
    "#" +
    c
      .map((v) => Math.min(255, Math.max(0, Math.floor(v + 0.5))).toString(16).padStart(2, "0"))
      .join("")
  );
}

export function luminance(c: Rgb): number {
  const [r, g, b] = c.map((v) => {
    const s = v / 255;
    return s <= 0.03928 ? s / 12.92 : ((s + 0.055) / 1.055) ** 2.4;
  }) as [number, number, number];
  return 0.2126 * r + 0.7152 * g + 0.0722 * b;
}

export function contrast(a: Rgb, b: Rgb): number {
  const la = luminance(a);
  const lb = luminance(b);
  return (Math.max(la, lb) + 0.05) / (Math.min(la, lb) + 0.05);
}

/**
 * The ink for text on a colour: white or the warm dark ink, whichever stands out
 * more. On the few mid-tones where neither reaches READABLE, black does.
 */
export function readableInk(background: Rgb): Rgb {
  const ink = contrast(background, WHITE) >= contrast(background, DARK_INK) ? WHITE : DARK_INK;
  return contrast(background, ink) >= READABLE ? ink : BLACK;
}

/** The wanted colour for text on the background when it is readable there, else the readable ink. */
export function readableOn(background: Rgb, wanted?: Rgb | null): Rgb {
  return wanted && contrast(background, wanted) >= READABLE ? wanted : readableInk(background);
}

/** readableOn for "#rrggbb" texts. */
export function textOn(background: string, wanted?: string | null): string {
  return formatHex(readableOn(parseHex(background), wanted ? parseHex(wanted) : null));
}

export function mix(a: Rgb, b: Rgb, t: number): Rgb {
  return [a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, a[2] + (b[2] - a[2]) * t];
}

export function isGreyish(c: Rgb): boolean {
  return Math.max(...c) - Math.min(...c) < 40;
}

/** Hexagonal hue in degrees and chroma in 0..1. */
export function hueChroma([r, g, b]: Rgb): { hue: number; chroma: number } {
  const max = Math.max(r, g, b);
  const d = max - Math.min(r, g, b);
  if (d === 0) return { hue: 0, chroma: 0 };
  let h: number;
  if (r === max) h = ((g - b) / d) % 6;
  else if (g === max) h = (b - r) / d + 2;
  else h = (r - g) / d + 4;
  return { hue: (h * 60 + 360) % 360, chroma: d / 255 };
}
