import { Cap } from "./Cap";
import { n, pt } from "./curves";
import type { DrawContext } from "./drawContext";
import { url } from "./drawContext";
import { Features } from "./Features";
import { Pair } from "./Pair";
import { beardArea, cheekShadow, sideburn } from "./shapes";

const FRECKLES: readonly [number, number][] = [
  [-15, 9], [-11, 12], [-18, 13], [-8, 10], [-13, 16], [8, 10],
  [11, 12], [15, 9], [18, 13], [13, 16], [-3, 8], [3, 8],
];

/** The head with its face, features and cap, turned by the head tilt. */
export function Head({ ctx, outline }: { ctx: DrawContext; outline: string }) {
  const { m } = ctx;
  return (
    <g transform={`rotate(${n(m.tiltDeg)} 100 150)`}>
      <Ears ctx={ctx} />
      <path d={outline} fill={ctx.c.skin} />
      <FaceSkin ctx={ctx} />
      {m.beard === "full" && <FullBeard ctx={ctx} />}
      <Features ctx={ctx} />
      <Cap ctx={ctx} />
    </g>
  );
}

function Ears({ ctx }: { ctx: DrawContext }) {
  const { w, t } = ctx.m;
  const { c, full } = ctx;
  return (
    <g transform={`translate(${n(-0.4 * t)} 0)`}>
      <Pair>
        <ellipse cx={n(100 - w + 1)} cy="101" rx="6.5" ry="11" fill={c.skin} />
        <path
          d={`M${pt(100 - w - 2.5, 94)}Q${pt(100 - w - 3.5, 104)} ${pt(100 - w, 110)}`}
          fill="none"
          stroke={c.shade}
          strokeWidth={2}
          strokeLinecap="round"
        />
        {full && (
          <>
            <ellipse cx={n(100 - w - 0.5)} cy="102" rx="2.2" ry="4.6" fill={c.deepShade} opacity={0.3} />
            <path
              d={`M${pt(100 - w - 3.2, 107.5)}Q${pt(100 - w - 4.6, 111.5)} ${pt(100 - w - 1.2, 112)}`}
              fill="none"
              stroke={c.shade}
              strokeWidth={1}
              strokeLinecap="round"
              opacity={0.6}
            />
          </>
        )}
      </Pair>
    </g>
  );
}

/** What lies on the skin inside the face outline: shadows, sideburns, stubble, freckles. */
function FaceSkin({ ctx }: { ctx: DrawContext }) {
  const { m, c, face, full, ids } = ctx;
  const shift = `translate(${n(0.5 * m.t)} 0)`;
  const lightHair = face.hair >= 4;
  const area = beardArea(m);
  return (
    <g clipPath={url(ids.face)}>
      <g transform={shift} fill={c.shade} opacity={0.2}>
        <path d={cheekShadow(m, 0)} />
      </g>
      <g transform={shift} fill={c.shade} opacity={0.2}>
        <path d={cheekShadow(m, 0.45)} />
      </g>
      <Sideburns ctx={ctx} />
      {m.beard === "stubble" &&
        (full ? (
          <g filter={url(ids.softer)}>
            <path d={area} fill={c.hair} opacity={lightHair ? 0.18 : 0.1} />
            <path d={area} fill={url(ids.stubble)} opacity={lightHair ? 0.7 : 0.55} />
          </g>
        ) : (
          <path d={area} fill={c.hair} opacity={lightHair ? 0.26 : 0.17} />
        ))}
      {full && face.freckles && (
        <g fill="#8a4a2a" opacity={0.28}>
          {FRECKLES.map(([dx, dy]) => (
            <circle key={`${dx},${dy}`} cx={n(100 + m.t + dx)} cy={n(m.E + dy)} r="0.8" />
          ))}
        </g>
      )}
      <path
        d={`M0 0L200 0L${pt(200, m.Y + 3)}Q${pt(100, m.Y + 9)} ${pt(0, m.Y + 3)}Z`}
        fill={c.deepShade}
        opacity={face.gear === "backward" ? 0.18 : 0.3}
      />
    </g>
  );
}

function Sideburns({ ctx }: { ctx: DrawContext }) {
  const { m, c, face } = ctx;
  switch (face.hairStyle) {
    case "buzz":
      return (
        <Pair>
          <path d={sideburn(m, 96)} fill={c.hair} opacity={0.5} />
        </Pair>
      );
    case "locs":
      return (
        <Pair>
          <path d={sideburn(m, 92)} fill={c.hair} />
        </Pair>
      );
    default:
      return (
        <Pair>
          <path d={sideburn(m, 99 + 8 * face.sideburns)} fill={c.hair} />
        </Pair>
      );
  }
}

function FullBeard({ ctx }: { ctx: DrawContext }) {
  const { m, ids, full } = ctx;
  const area = beardArea(m);
  return (
    <g clipPath={url(ids.faceWide)}>
      <path d={area} fill={url(ids.hairLight)} opacity={0.95} filter={full ? url(ids.soft) : undefined} />
      {full && <path d={area} fill={url(ids.whiskers)} opacity={0.45} />}
      <g transform={`translate(${n(0.5 * m.t)} 0)`} fill="#000000" opacity={0.18}>
        <path d={cheekShadow(m, 0.3)} />
      </g>
    </g>
  );
}
