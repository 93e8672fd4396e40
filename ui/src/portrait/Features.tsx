import { n, pt } from "./curves";
import type { DrawContext } from "./drawContext";
import { url } from "./drawContext";
import { Mouth } from "./Mouth";
import { Pair } from "./Pair";
import { eyeLids, eyeShape } from "./shapes";

/** Brows, eyes, eye black, nose and mouth, moved with the head's turn. */
export function Features({ ctx }: { ctx: DrawContext }) {
  return (
    <g transform={`translate(${n(ctx.m.t)} 0)`}>
      <Pair>
        <Brow ctx={ctx} />
      </Pair>
      <Pair>
        <Eye ctx={ctx} />
      </Pair>
      {ctx.face.eyeBlack && (
        <Pair>
          <rect
            x={n(ctx.m.X - 6)}
            y={n(ctx.m.E + 6.5)}
            width="12"
            height="3.2"
            rx="1.2"
            fill="#111"
            transform={`rotate(-3 ${pt(ctx.m.X, ctx.m.E + 8)})`}
          />
        </Pair>
      )}
      <Nose ctx={ctx} />
      <Mouth ctx={ctx} />
    </g>
  );
}

function Brow({ ctx }: { ctx: DrawContext }) {
  const { face, m, full } = ctx;
  const { X, browY } = m;
  const d = 1.8 + 2 * face.browThick + (full ? 0 : 0.8);
  const a = 2.4 * (face.browTilt - 0.35) + m.browTiltExtra;
  const inner = [X + 8, browY + a] as const;
  const outer = [X - 8.5, browY + 1.5 - 0.3 * a] as const;
  const arch = [X - 1.5, browY - 1.2 - 1.4 * face.browArch] as const;
  return (
    <path
      d={
        `M${pt(inner[0], inner[1] + 0.55 * d)}Q${pt(arch[0], arch[1] + 0.95 * d)} ${pt(outer[0], outer[1])}` +
        `Q${pt(arch[0], arch[1] - 0.45 * d)} ${pt(inner[0], inner[1] - 0.5 * d)}Z`
      }
      fill={ctx.c.brow}
    />
  );
}

/** The left eye; the pair reflects all of it, highlight included. */
function Eye({ ctx }: { ctx: DrawContext }) {
  const { face, m, c, full, ids } = ctx;
  const { X, E, u, h } = m;
  const { top: p, bottom: low } = eyeLids(m);
  const g = Math.min(3.3, 0.8 * h + 1.2);
  const hooded = face.eyeShape > 0.75;
  return (
    <g>
      <path d={eyeShape(m)} fill={c.sclera} />
      <g clipPath={url(ids.eye)}>
        <circle cx={n(X + 0.8)} cy={n(E - 0.3)} r={n(g)} fill={c.iris} />
        <circle cx={n(X + 0.8)} cy={n(E - 0.3)} r={n(0.45 * g)} fill="#0d0a09" />
        <path
          d={`M${pt(X - u, E - 0.5 * h)}Q${pt(X, E - 2.4 * h)} ${pt(X + u, E - 0.5 * h)}L${pt(X + u, E - 6)}L${pt(X - u, E - 6)}Z`}
          fill={c.lash}
          opacity={0.25}
        />
        <circle
          cx={n(X + 1.2 + 1.3 * face.glint)}
          cy={n(E - 1.7 + 0.8 * face.glint)}
          r={n(0.6 + 0.35 * face.glint)}
          fill="#ffffff"
          opacity={0.85}
        />
      </g>
      <path
        d={`M${pt(X - u - 0.8, E + 0.6)}Q${pt(X - 0.5, E - p - 0.1)} ${pt(X + u + 0.6, E - 0.5)}`}
        fill="none"
        stroke={c.lash}
        strokeWidth={hooded || !full ? 2.4 : 1.7}
        strokeLinecap="round"
      />
      {full && (
        <g fill="none" stroke={c.shade} strokeLinecap="round">
          <path
            d={`M${pt(X - u + 1, E - p - 1.6)}Q${pt(X, E - p - 3.4)} ${pt(X + u - 0.6, E - p - 1.2)}`}
            strokeWidth={0.8}
            opacity={0.5}
          />
          <path
            d={`M${pt(X - u + 1.6, E + low + 1.6)}Q${pt(X, E + low + 2.9)} ${pt(X + u - 1.4, E + low + 1.3)}`}
            strokeWidth={0.7}
            opacity={0.35}
          />
        </g>
      )}
    </g>
  );
}

function Nose({ ctx }: { ctx: DrawContext }) {
  const { m, c, full } = ctx;
  const { Q, R, E } = m;
  return (
    <g transform={`translate(${n(0.35 * m.t)} 0)`}>
      {full && (
        <path
          d={`M${pt(102.5, E - 2)}Q${pt(101.5 + 0.8 * R, (E + Q) / 2)} ${pt(100 + 0.95 * R, Q - 2)}`}
          fill="none"
          stroke={c.shade}
          strokeWidth={1}
          strokeLinecap="round"
          opacity={0.45}
        />
      )}
      <ellipse cx="100" cy={n(Q + 2.4)} rx={n(0.75 * R)} ry="1.9" fill={c.shade} opacity={0.55} />
      <path
        d={
          `M${pt(100 - R, Q - 2.5)}Q${pt(100 - R - 1.8, Q + 1.8)} ${pt(100 - 0.4 * R, Q + 1.2)}` +
          `Q${pt(100, Q + 3)} ${pt(100 + 0.4 * R, Q + 1.2)}Q${pt(100 + R + 1.8, Q + 1.8)} ${pt(100 + R, Q - 2.5)}`
        }
        fill="none"
        stroke={c.deepShade}
        strokeWidth={full ? 1.5 : 2}
        strokeLinecap="round"
        strokeLinejoin="round"
        opacity={0.75}
      />
      <ellipse cx="99" cy={n(Q - 2.5)} rx="1.1" ry="1.8" fill="#ffffff" opacity={0.16} />
    </g>
  );
}
