import { mix } from "./colors";
import { n } from "./curves";
import type { DrawContext } from "./drawContext";
import { crown, eyeShape, jersey, neck } from "./shapes";

/** Gradients, clips, filters and patterns shared by the layers of one image. */
export function PortraitDefs({ ctx, outline }: { ctx: DrawContext; outline: string }) {
  const { m, c, ids, full, view } = ctx;
  const { W, w, C, N, t } = m;
  return (
    <defs>
      <clipPath id={ids.face} clipPathUnits="userSpaceOnUse">
        <path d={outline} />
      </clipPath>
      <clipPath id={ids.faceWide} clipPathUnits="userSpaceOnUse">
        <path d={outline} transform="translate(100 104) scale(1.045) translate(-100 -104)" />
      </clipPath>
      <clipPath id={ids.neck} clipPathUnits="userSpaceOnUse">
        <path d={neck(m)} />
      </clipPath>
      <clipPath id={ids.crown} clipPathUnits="userSpaceOnUse">
        <path d={crown(m)} />
      </clipPath>
      <clipPath id={ids.jersey} clipPathUnits="userSpaceOnUse">
        <path d={jersey(m)} />
      </clipPath>
      <clipPath id={ids.eye} clipPathUnits="userSpaceOnUse">
        <path d={eyeShape(m)} />
      </clipPath>
      <linearGradient id={ids.neckFade} gradientUnits="userSpaceOnUse" x1="0" y1={n(C - 2)} x2="0" y2={n(C + 22)}>
        <stop offset="0" stopColor={c.shade} stopOpacity={0.45} />
        <stop offset="1" stopColor={c.shade} stopOpacity={0} />
      </linearGradient>
      <linearGradient id={ids.neckSide} gradientUnits="userSpaceOnUse" x1="100" y1="0" x2={n(100 + N + 3)} y2="0">
        <stop offset="0.2" stopColor={c.shade} stopOpacity={0} />
        <stop offset="1" stopColor={c.shade} stopOpacity={0.55} />
      </linearGradient>
      <radialGradient id={ids.crownLight} gradientUnits="userSpaceOnUse" cx={n(100 - 0.35 * W + t)} cy="61" r={n(0.9 * W)}>
        <stop offset="0" stopColor="#ffffff" stopOpacity={0.22} />
        <stop offset="1" stopColor="#ffffff" stopOpacity={0} />
      </radialGradient>
      <linearGradient id={ids.brimTop} gradientUnits="userSpaceOnUse" x1={n(100 - W - 10)} y1="0" x2={n(100 + W + 10)} y2="0">
        <stop offset="0" stopColor={mix(c.primary, "#ffffff", 0.28)} />
        <stop offset="0.5" stopColor={c.primary} />
        <stop offset="1" stopColor={c.primaryDark} />
      </linearGradient>
      <linearGradient id={ids.hairLight} gradientUnits="userSpaceOnUse" x1={n(100 - w - 14)} y1="0" x2={n(100 + w + 14)} y2="0">
        <stop offset="0" stopColor={c.hairLight} />
        <stop offset="0.45" stopColor={c.hair} />
        <stop offset="1" stopColor={c.hairDark} />
      </linearGradient>
      {full && (
        <>
          <filter id={ids.soft} x="-20%" y="-20%" width="140%" height="140%">
            <feGaussianBlur stdDeviation={1.1} />
          </filter>
          <filter id={ids.softer} x="-20%" y="-20%" width="140%" height="140%">
            <feGaussianBlur stdDeviation={0.45} />
          </filter>
          <pattern id={ids.whiskers} patternUnits="userSpaceOnUse" width="2.6" height="2.6" patternTransform="rotate(72)">
            <path d="M0.3 0.7L1.2 0.55M1.4 1.95L2.3 1.8" stroke={c.hairDark} strokeWidth={0.55} strokeLinecap="round" />
          </pattern>
          <pattern id={ids.stubble} patternUnits="userSpaceOnUse" width="1.9" height="1.9" patternTransform="rotate(30)">
            <circle cx="0.5" cy="0.5" r="0.36" fill={c.hair} />
            <circle cx="1.4" cy="1.35" r="0.3" fill={c.hair} />
          </pattern>
        </>
      )}
      {ctx.face.gear === "shades" && (
        <linearGradient id={ids.lens} x1="0" y1="0" x2="0" y2="1">
          <stop offset="0" stopColor="#6fa3c8" />
          <stop offset="0.45" stopColor="#3b4f8a" />
          <stop offset="1" stopColor="#1a1430" />
        </linearGradient>
      )}
      {ctx.backdrop && (
        <>
          <radialGradient
            id={ids.plate}
            gradientUnits="userSpaceOnUse"
            cx="100"
            cy={n(view.y + 0.32 * view.size)}
            r={n(0.78 * view.size)}
          >
            <stop offset="0" stopColor={mix(c.backdropBase, "#ffffff", 0.1)} />
            <stop offset="1" stopColor={mix(c.backdropBase, "#000000", 0.62)} />
          </radialGradient>
          <radialGradient id={ids.flare}>
            <stop offset="0" stopColor="#ffffff" stopOpacity={0.32} />
            <stop offset="1" stopColor="#ffffff" stopOpacity={0} />
          </radialGradient>
        </>
      )}
    </defs>
  );
}
