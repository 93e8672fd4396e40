import { mix } from "./colors";
import { n, pt } from "./curves";
import type { DrawContext } from "./drawContext";
import { url } from "./drawContext";
import { Pair } from "./Pair";
import { crown } from "./shapes";

const MARK_SIZES: Record<number, number> = { 1: 23, 2: 18, 3: 14 };

/** The cap: crown, school mark, sunglasses on the brim, and the brim or backward band. */
export function Cap({ ctx }: { ctx: DrawContext }) {
  const { m, c, ids, full, face } = ctx;
  const { W, t } = m;
  const backward = face.gear === "backward";
  return (
    <g>
      <path d={crown(m)} fill={c.primary} />
      <g clipPath={url(ids.crown)}>
        <path
          d={`M${pt(100 + 0.1 * W + 0.3 * t, 30)}Q${pt(100 + 0.62 * W, 52)} ${pt(100 + 0.68 * W, 100)}L200 100L200 30Z`}
          fill="#000000"
          opacity={0.2}
        />
        <rect x="0" y="30" width="200" height="70" fill={url(ids.crownLight)} />
        {full && (
          <path
            d={
              `M${pt(100 + 0.3 * t, 48)}Q${pt(100 - 0.5 * W + 0.3 * t, 56)} ${pt(100 - 0.7 * W, 86)}` +
              `M${pt(100 + 0.3 * t, 48)}Q${pt(100 + 0.5 * W + 0.3 * t, 56)} ${pt(100 + 0.7 * W, 86)}`
            }
            fill="none"
            stroke="#000000"
            strokeWidth={0.9}
            opacity={0.16}
          />
        )}
      </g>
      <ellipse cx={n(100 + 0.3 * t)} cy="47.8" rx="4.5" ry="1.8" fill={c.primaryDark} />
      <ellipse cx={n(99 + 0.3 * t)} cy="47.2" rx="1.8" ry="0.6" fill="#ffffff" opacity={0.25} />
      {ctx.mark && full && !backward && <Mark ctx={ctx} mark={ctx.mark} />}
      {face.gear === "shades" && <Shades ctx={ctx} />}
      {backward ? <BackwardBand ctx={ctx} /> : <Brim ctx={ctx} />}
    </g>
  );
}

function Mark({ ctx, mark }: { ctx: DrawContext; mark: string }) {
  const size = MARK_SIZES[Array.from(mark).length] ?? 14;
  const text = {
    fontFamily: "Archivo Variable",
    fontWeight: 900,
    fontStretch: "75%",
    fontSize: size,
    textAnchor: "middle",
  } as const;
  return (
    <g transform={`translate(${n(0.8 * ctx.m.t)} 0)`} style={text}>
      <text x="100.5" y="73.8" fill="#000000" opacity={0.28}>
        {mark}
      </text>
      <text
        x="100"
        y="73"
        fill={ctx.c.markFill}
        stroke={ctx.c.markOutline}
        strokeWidth={1.5}
        strokeLinejoin="round"
        paintOrder="stroke"
      >
        {mark}
      </text>
    </g>
  );
}

/** Sunglasses pushed up onto the brim. */
function Shades({ ctx }: { ctx: DrawContext }) {
  const { W } = ctx.m;
  const a = 98.2; // inner edge, beside the centre line
  const b = 100 - 0.8 * W; // outer edge
  const L = a - b;
  const lens =
    `M${pt(a, 71.4)}C${pt(a - 0.3 * L, 70.1)} ${pt(b + 0.15 * L, 70.1)} ${pt(b, 71.8)}` +
    `C${pt(b + 0.02 * L, 77.4)} ${pt(b + 0.35 * L, 79.6)} ${pt(b + 0.55 * L, 79.3)}` +
    `C${pt(a - 0.2 * L, 78.9)} ${pt(a, 76.5)} ${pt(a, 71.4)}Z`;
  return (
    <g transform={`translate(${n(0.8 * ctx.m.t)} 0)`}>
      <Pair>
        <path
          d={`M${pt(b + 0.4, 72.4)}L${pt(100 - W + 0.8, 76.6)}`}
          stroke="#111417"
          strokeWidth={1.4}
          strokeLinecap="round"
        />
        <path d={lens} fill={url(ctx.ids.lens)} stroke="#0b0d10" strokeWidth={0.9} />
      </Pair>
      <path d={`M${pt(a, 72.2)}Q100 70.9 ${pt(200 - a, 72.2)}`} fill="none" stroke="#0b0d10" strokeWidth={1.2} />
      <path
        d={`M${pt(b + 0.22 * L, 72.6)}L${pt(b + 0.5 * L, 71.7)}`}
        stroke="#ffffff"
        strokeWidth={0.8}
        strokeLinecap="round"
        opacity={0.7}
      />
    </g>
  );
}

function Brim({ ctx }: { ctx: DrawContext }) {
  const { m, c, ids, full } = ctx;
  const { W, B } = m;
  const left = pt(100 - W - 10, 83);
  const right = pt(100 + W + 10, 83);
  const lower = `M${left}Q${pt(100, 82 + 2.6 * B)} ${right}`;
  return (
    <g transform={`translate(${n(0.5 * m.t)} 0)`}>
      <path d={`${lower}Q100 79 ${left}Z`} fill={c.underBrim} />
      {full && (
        <path
          d={`M${pt(100 - W - 6, 82.9)}Q${pt(100, 81.2 + 2.6 * B)} ${pt(100 + W + 6, 82.9)}`}
          fill="none"
          stroke={mix(c.underBrim, "#ffffff", 0.18)}
          strokeWidth={0.6}
          strokeDasharray="1.6 1.2"
        />
      )}
      <path d={lower} fill="none" stroke={c.primaryDark} strokeWidth={1.4} strokeLinecap="round" />
      <path d={`M${left}Q100 79 ${right}`} fill="none" stroke={url(ids.brimTop)} strokeWidth={2.4} strokeLinecap="round" />
    </g>
  );
}

/** A cap worn backwards: the band and the strap opening face the front. */
function BackwardBand({ ctx }: { ctx: DrawContext }) {
  const { m, c, full } = ctx;
  const { W, t } = m;
  const x = (v: number) => n(v + t);
  return (
    <g>
      <path
        d={`M${pt(100 - W, 84)}Q100 91 ${pt(100 + W, 84)}L${pt(100 + W, 80)}Q100 86 ${pt(100 - W, 80)}Z`}
        fill={c.primary}
      />
      <path d={`M${pt(100 - W, 84)}Q100 91 ${pt(100 + W, 84)}`} fill="none" stroke={c.primaryDark} strokeWidth={1.4} />
      <path
        d={`M${x(91)} 87L${x(91)} 78Q${x(100)} 69 ${x(109)} 78L${x(109)} 87Z`}
        fill={c.hair}
        stroke={c.primaryDark}
        strokeWidth={1.2}
      />
      <rect x={x(89.5)} y="82.5" width="21" height="3.6" fill={c.primaryDark} />
      {full &&
        [94, 98, 102, 106].map((dot) => (
          <circle key={dot} cx={x(dot)} cy="84.3" r="0.7" fill={mix(c.primary, "#ffffff", 0.35)} />
        ))}
    </g>
  );
}
