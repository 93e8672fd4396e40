import { mix } from "./colors";
import { n, pt } from "./curves";
import type { DrawContext } from "./drawContext";
import { url } from "./drawContext";
import { Pair } from "./Pair";
import { collar, collarEdge, jersey, neck, vNeck } from "./shapes";

const JERSEY_WHITE = "#eef0f1";

/** Neck, collar, chain, jersey and its trim: everything below the head. */
export function Body({ ctx, outline }: { ctx: DrawContext; outline: string }) {
  const { m, c, ids, full } = ctx;
  const { N, S, C, tiltDeg } = m;
  return (
    <g>
      <path d={neck(m)} fill={mix(c.skin, c.shade, 0.3)} />
      <g clipPath={url(ids.neck)}>
        <rect x="0" y="0" width="200" height="220" fill={url(ids.neckFade)} />
        <path
          d={outline}
          fill={c.shade}
          opacity={0.55}
          transform={
            `rotate(${n(tiltDeg)} 100 150) translate(0 5.5) ` +
            `translate(100 ${n(C)}) scale(1.06 1) translate(-100 ${n(-C)})`
          }
        />
        <rect x="100" y="0" width="100" height="220" fill={url(ids.neckSide)} />
        {full && (
          <Pair>
            <path
              d={`M${pt(100 - N + 2, C - 6)}Q${pt(100 - 0.55 * N, C + 6)} 97 164`}
              fill="none"
              stroke={c.shade}
              strokeWidth={1.4}
              opacity={0.4}
              strokeLinecap="round"
            />
          </Pair>
        )}
      </g>
      <path d={collar(m)} fill={c.primary} />
      <path d={collarEdge(m)} fill="none" stroke={c.primaryDark} strokeWidth={2} />
      {ctx.face.gear === "chain" && (
        <g fill="none" strokeLinecap="round">
          <path d={chainPath(N)} stroke="#6b5420" strokeWidth={1.6} />
          <path d={chainPath(N)} stroke="#e2bf62" strokeWidth={1.1} strokeDasharray={full ? "1.4 0.8" : undefined} />
        </g>
      )}
      <path d={jersey(m)} fill={JERSEY_WHITE} />
      <g clipPath={url(ids.jersey)}>
        <path
          d={`M${pt(100 + 0.55 * S, 150)}Q${pt(100 + 0.8 * S, 168)} ${pt(100 + S + 20, 200)}L${pt(100 + S + 20, 150)}Z`}
          fill={c.jerseyGrey}
          opacity={0.7}
        />
        <path
          d={`M${pt(100 - N - 13, 160)}L100 187L${pt(100 + N + 13, 160)}`}
          fill="none"
          stroke={c.jerseyGrey}
          strokeWidth={7}
          strokeLinejoin="round"
          opacity={0.6}
        />
        {full && (
          <Pair>
            <path
              d={`M${pt(100 - N - 22, 161.5)}Q${pt(100 - 0.62 * S, 171)} ${pt(100 - S + 6, 212)}`}
              fill="none"
              stroke={c.jerseyGrey}
              strokeWidth={1.3}
            />
          </Pair>
        )}
      </g>
      <path d={vNeck(m, 12.5)} fill="none" stroke={c.trim} strokeWidth={3.2} strokeLinejoin="round" />
      <path d="M100 187L100 212" stroke={c.trim} strokeWidth={1.8} />
      <path d="M103.2 188L103.2 212" stroke={c.jerseyGrey} strokeWidth={0.9} />
      <circle cx="101.6" cy="196" r="1.5" fill={c.jerseyGrey} />
      <circle cx="101.6" cy="207" r="1.5" fill={c.jerseyGrey} />
    </g>
  );
}

function chainPath(N: number): string {
  return `M${pt(100 - N + 1, 157)}Q100 188 ${pt(100 + N - 1, 157)}`;
}
