import type { PortraitPalette } from "./colors";
import type { Face } from "./face";
import type { Measures } from "./measures";

/** Identifiers of the gradients, clips, filters and patterns of one image. */
export interface PortraitIds {
  face: string;
  faceWide: string;
  neck: string;
  crown: string;
  jersey: string;
  eye: string;
  mouth: string;
  neckFade: string;
  neckSide: string;
  crownLight: string;
  brimTop: string;
  hairLight: string;
  soft: string;
  softer: string;
  whiskers: string;
  stubble: string;
  plate: string;
  flare: string;
  lens: string;
}

export function portraitIds(prefix: string): PortraitIds {
  const id = (name: string) => `${prefix}-${name}`;
  return {
    face: id("face"), faceWide: id("face-wide"), neck: id("neck"), crown: id("crown"),
    jersey: id("jersey"), eye: id("eye"), mouth: id("mouth"), neckFade: id("neck-fade"),
    neckSide: id("neck-side"), crownLight: id("crown-light"), brimTop: id("brim-top"),
    hairLight: id("hair-light"), soft: id("soft"), softer: id("softer"), whiskers: id("whiskers"),
    stubble: id("stubble"), plate: id("plate"), flare: id("flare"), lens: id("lens"),
  };
}

/** The visible window of the drawing (square). */
export interface View {
  x: number;
  y: number;
  size: number;
}

export interface DrawContext {
  face: Face;
  m: Measures;
  c: PortraitPalette;
  /** Full detail: blur, patterns and the fine strokes. */
  full: boolean;
  ids: PortraitIds;
  view: View;
  mark: string | null;
  backdrop: boolean;
}

export const url = (id: string) => `url(#${id})`;
