import { mix } from "./colors";
import { n, pt } from "./curves";
import type { DrawContext } from "./drawContext";
import { url } from "./drawContext";
import { goatee, moustache } from "./shapes";

/** Lips, the grin's teeth, smile creases, chin line and the moustache or goatee. */
export function Mouth({ ctx }: { ctx: DrawContext }) {
  const { face, m, c, full, ids } = ctx;
  const { K, M, Q, R, liftL, liftR } = m;
  const lips = face.lips;
  const open = face.expression === "grin";
  const G = [100 - K, M - liftL] as const;
  const H = [100 + K, M - liftR] as const;
  const V = M + 8 + 2.4 * lips;
  const lineColor = mix(c.lip, "#1a0a08", 0.55);
  const line =
    `M${pt(G[0], G[1])}Q${pt(100 - 0.35 * K, M - 1.2 + 0.6 * lips)} ${pt(100, M - 0.2)}` +
    `Q${pt(100 + 0.35 * K, M - 1.2 + 0.6 * lips)} ${pt(H[0], H[1])}`;
  const creaseSides = open ? [-1, 1] : face.expression === "smirk" ? [face.smile > 0.5 ? -1 : 1] : [];
  const chinDrop = open ? 1.5 : 0;
  return (
    <g>
      {open ? (
        <>
          <path
            d={`M${pt(G[0] + 1, G[1] + 0.8)}Q${pt(100, V + 6 + 4 * lips)} ${pt(H[0] - 1, H[1] + 0.8)}Q${pt(100, V)} ${pt(G[0] + 1, G[1] + 0.8)}Z`}
            fill={c.lip}
            opacity={0.85}
          />
          <clipPath id={ids.mouth} clipPathUnits="userSpaceOnUse">
            <path d={`${line}Q${pt(100, V)} ${pt(G[0], G[1])}Z`} />
          </clipPath>
          <path d={`${line}Q${pt(100, V)} ${pt(G[0], G[1])}Z`} fill="#2a0f0c" />
          <g clipPath={url(ids.mouth)}>
            <rect x={n(G[0])} y={n(M - 4)} width={n(2 * K)} height="6.4" fill="#f1ece4" />
            {full && (
              <path
                d={`M${pt(100, M - 0.6)}L${pt(100, M + 2.3)}M${pt(100 - 0.42 * K, M - 1)}L${pt(100 - 0.42 * K, M + 2)}`}
                stroke="#c9c0b4"
                strokeWidth={0.5}
              />
            )}
          </g>
          <path d={line} fill="none" stroke={lineColor} strokeWidth={1.5} strokeLinecap="round" />
        </>
      ) : (
        <>
          <path
            d={
              `M${pt(100 - 0.72 * K, M + 1 - 0.4 * Math.max(0, liftL))}Q${pt(100, M + 4.5 + 2.8 * lips)} ` +
              `${pt(100 + 0.72 * K, M + 1 - 0.4 * Math.max(0, liftR))}Q${pt(100, M + 1.8)} ` +
              `${pt(100 - 0.72 * K, M + 1 - 0.4 * Math.max(0, liftL))}Z`
            }
            fill={c.lip}
            opacity={0.85}
          />
          <path d={line} fill="none" stroke={lineColor} strokeWidth={full ? 1.7 : 2.2} strokeLinecap="round" />
        </>
      )}
      {full &&
        creaseSides.map((s) => {
          const lift = s < 0 ? liftL : liftR;
          return (
            <path
              key={s}
              d={`M${pt(100 + s * (R + 1.2), Q + 0.5)}Q${pt(100 + s * (K + 3.2), M - 3 - 0.4 * lift)} ${pt(100 + s * (K + 1.6), M + 2 - 0.6 * lift)}`}
              fill="none"
              stroke={c.shade}
              strokeWidth={1.1}
              strokeLinecap="round"
              opacity={0.42}
            />
          );
        })}
      {full && (
        <path
          d={`M${pt(100 - 0.45 * K, V - 1 + chinDrop)}Q${pt(100, V + 0.5 + chinDrop)} ${pt(100 + 0.45 * K, V - 1 + chinDrop)}`}
          fill="none"
          stroke={c.shade}
          strokeWidth={1.3}
          strokeLinecap="round"
          opacity={0.45}
        />
      )}
      <Moustache ctx={ctx} />
    </g>
  );
}

function Moustache({ ctx }: { ctx: DrawContext }) {
  const { m, ids, full } = ctx;
  const beard = m.beard;
  if (beard !== "mustache" && beard !== "goatee" && beard !== "full") return null;
  const d = beard === "goatee" ? moustache(m) + goatee(m) : moustache(m);
  return (
    <path
      d={d}
      transform={`translate(${n(-m.t)} 0)`}
      fill={url(ids.hairLight)}
      opacity={beard === "full" ? 1 : 0.92}
      filter={full ? url(ids.softer) : undefined}
    />
  );
}
