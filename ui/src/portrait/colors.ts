import { formatHex, mix as mixRgb, parseHex } from "../frame/colorMath";
import type { SchoolColors } from "../frame/theme";
import type { Face } from "./face";

export const SKIN_TONES = [
  "#f3d5c0", "#efc6a6", "#e3b48f", "#d49e76", "#c28659", "#a56d45", "#8a5636", "#6e4229", "#56331f",
];
export const HAIR_COLORS = ["#17120f", "#2b1d15", "#46301f", "#6a472b", "#9b7346", "#c59b61", "#8a3a1c"];
export const IRIS_COLORS = ["#2a1a10", "#4a2c17", "#6b5130", "#4d6a3a", "#48708f", "#6f8aa0"];

export type { SchoolColors };

const NO_SCHOOL_PRIMARY = "#3a4046";
const NO_SCHOOL_SECONDARY = "#c9ced3";
const JERSEY_GREY = "#c9ced4";

/** Per channel a + (b − a) × t, rounded back to "#rrggbb" (so a mix of a mix starts rounded). */
export function mix(a: string, b: string, t: number): string {
  return formatHex(mixRgb(parseHex(a), parseHex(b), t));
}

/** Perceived brightness 0-1 of a "#rrggbb" colour. */
export function brightness(color: string): number {
  const [r, g, b] = parseHex(color);
  return (0.299 * r + 0.587 * g + 0.114 * b) / 255;
}

/** Every colour a portrait paints with. */
export interface PortraitPalette {
  skin: string;
  shade: string;
  deepShade: string;
  lip: string;
  hair: string;
  hairDark: string;
  hairLight: string;
  brow: string;
  lash: string;
  iris: string;
  sclera: string;
  primary: string;
  primaryDark: string;
  underBrim: string;
  secondary: string;
  markFill: string;
  markOutline: string;
  trim: string;
  jerseyGrey: string;
  backdropBase: string;
}

export function portraitPalette(face: Face, colors?: SchoolColors | null): PortraitPalette {
  const skin = SKIN_TONES[face.skin];
  const shadeT = face.skin >= 6 ? 0.2 : 0.3;
  const hair = HAIR_COLORS[face.hair];
  const primary = colors?.primary ?? NO_SCHOOL_PRIMARY;
  const secondary = colors?.secondary ?? NO_SCHOOL_SECONDARY;
  const lightP = brightness(primary);
  const markFill =
    Math.abs(brightness(secondary) - lightP) > 0.28 ? secondary : lightP > 0.5 ? "#15181b" : "#ffffff";
  return {
    skin,
    shade: mix(skin, "#3a1a0e", shadeT),
    deepShade: mix(skin, "#2a120a", shadeT + 0.2),
    lip: mix(skin, "#7a2f2a", face.skin >= 5 ? 0.22 : 0.3),
    hair,
    hairDark: mix(hair, "#000000", 0.4),
    hairLight: mix(hair, "#ffffff", face.hair <= 1 ? 0.16 : 0.12),
    brow: face.hair >= 4 ? mix(hair, "#2b1d15", 0.45) : hair,
    lash: mix(hair, "#120c0a", 0.6),
    iris: IRIS_COLORS[face.iris],
    sclera: mix("#f2ece6", skin, 0.14),
    primary,
    primaryDark: mix(primary, "#000000", 0.35),
    underBrim: mix(primary, "#0d0f10", 0.6),
    secondary,
    markFill,
    markOutline: lightP > 0.6 ? mix(markFill, "#000000", 0.35) : mix(primary, "#000000", 0.5),
    trim: lightP > 0.8 ? secondary : primary,
    jerseyGrey: JERSEY_GREY,
    backdropBase: lightP > 0.7 ? secondary : primary,
  };
}
