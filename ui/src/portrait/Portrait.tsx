import { memo, useEffect, useId, useMemo, useState } from "react";
import { afterPaint } from "../frame/afterPaint";
import { Backdrop } from "./Backdrop";
import { Body } from "./Body";
import { portraitPalette, type SchoolColors } from "./colors";
import { n } from "./curves";
import { portraitIds, type DrawContext, type View } from "./drawContext";
import type { Face } from "./face";
import { HairBack } from "./HairBack";
import { Head } from "./Head";
import { measure } from "./measures";
import { PortraitDefs } from "./PortraitDefs";
import { faceOutline } from "./shapes";

export type PortraitCrop = "bust" | "head";
export type PortraitDetail = "simple" | "full";

export interface PortraitProps {
  face: Face;
  /** The school's colours; nothing for a player without a school. */
  colors?: SchoolColors | null;
  /** Letters on the cap; nothing for a plain cap. */
  mark?: string | null;
  /** Class-year index 0-4. */
  year?: number;
  /** Pixels (the image is square), or any CSS length. */
  size?: number | string;
  crop?: PortraitCrop;
  backdrop?: boolean;
  detail?: PortraitDetail;
  className?: string;
  title?: string;
  /** Draws the face after the frame that shows the rest of the screen: the image holds its place until then. */
  later?: boolean;
}

const VIEWS: Record<PortraitCrop, View> = {
  bust: { x: 24, y: 38, size: 152 },
  head: { x: 40, y: 36, size: 120 },
};

/** Small portraits leave out blur, patterns and fine strokes that would only smudge. */
export function defaultDetail(size: number | string): PortraitDetail {
  return typeof size === "number" && size <= 48 ? "simple" : "full";
}

function PortraitImage({
  face,
  colors,
  mark,
  year = 2,
  size = 120,
  crop = "bust",
  backdrop = false,
  detail,
  className,
  title,
  later = false,
}: PortraitProps) {
  const [drawn, setDrawn] = useState(!later);
  useEffect(() => (drawn ? undefined : afterPaint(() => setDrawn(true))), [drawn]);
  // Ids must be unique per image and valid inside url(#...).
  const prefix = "pt" + useId().replace(/[^A-Za-z0-9_]/g, "");
  const full = (detail ?? defaultDetail(size)) === "full";
  const primary = colors?.primary;
  const secondary = colors?.secondary;
  const view = VIEWS[crop] ?? VIEWS.bust;
  const drawing = useMemo(() => {
    if (!drawn) return null;
    const school = primary != null && secondary != null ? { primary, secondary } : null;
    const ctx: DrawContext = {
      face,
      m: measure(face, year),
      c: portraitPalette(face, school),
      full,
      ids: portraitIds(prefix),
      view,
      mark: mark || null,
      backdrop,
    };
    const outline = faceOutline(ctx.m);
    return (
      <>
        <PortraitDefs ctx={ctx} outline={outline} />
        {backdrop && <Backdrop ctx={ctx} />}
        <g transform={`rotate(${n(ctx.m.tiltDeg)} 100 150)`}>
          <HairBack ctx={ctx} />
        </g>
        <Body ctx={ctx} outline={outline} />
        <Head ctx={ctx} outline={outline} />
      </>
    );
  }, [drawn, face, year, full, primary, secondary, mark, backdrop, view, prefix]);
  const label = title ? { role: "img", "aria-label": title } : { "aria-hidden": true };
  return (
    <svg
      className={className ? `portrait ${className}` : "portrait"}
      viewBox={`${view.x} ${view.y} ${view.size} ${view.size}`}
      width={size}
      height={size}
      xmlns="http://www.w3.org/2000/svg"
      {...label}
    >
      {drawing}
    </svg>
  );
}

function sameFace(a: Face, b: Face): boolean {
  if (a === b) return true;
  for (const k of Object.keys(a) as (keyof Face)[]) if (a[k] !== b[k]) return false;
  return true;
}

/** Callers rebuild the face and colours on every render, so compare them by value. */
function sameProps(a: PortraitProps, b: PortraitProps): boolean {
  return (
    sameFace(a.face, b.face) &&
    a.colors?.primary === b.colors?.primary &&
    a.colors?.secondary === b.colors?.secondary &&
    a.mark === b.mark &&
    a.year === b.year &&
    a.size === b.size &&
    a.crop === b.crop &&
    a.backdrop === b.backdrop &&
    a.detail === b.detail &&
    a.className === b.className &&
    a.title === b.title &&
    a.later === b.later
  );
}

/** A player's face in his school's cap and jersey. */
export const Portrait = memo(PortraitImage, sameProps);
