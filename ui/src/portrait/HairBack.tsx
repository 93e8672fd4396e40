import { mix } from "./colors";
import { bumpyPath, MIRROR, pt, smoothPath, type Pt } from "./curves";
import type { DrawContext } from "./drawContext";
import { url } from "./drawContext";
import { templeHair } from "./shapes";

/** Hair that shows around and behind the head, under the cap. */
export function HairBack({ ctx }: { ctx: DrawContext }) {
  switch (ctx.face.hairStyle) {
    case "short":
      return <path d={templeHair(ctx.m, 4)} fill={url(ctx.ids.hairLight)} />;
    case "buzz":
      return <path d={templeHair(ctx.m, 2)} fill={url(ctx.ids.hairLight)} />;
    case "flow":
      return <FlowHair ctx={ctx} />;
    case "curls":
      return <CurlyHair ctx={ctx} />;
    case "locs":
      return <Locs ctx={ctx} />;
  }
}

/** Left-side points given as distance from the centre line, moved to drawing x. */
const leftSide = (points: readonly Pt[]): Pt[] => points.map(([d, y]): Pt => [100 - d, y]);

function FlowHair({ ctx }: { ctx: DrawContext }) {
  const { w, W, N, J } = ctx.m;
  const outline = smoothPath(
    leftSide([
      [w - 6, 76], [W - 1, 76], [W + 6, 88], [W + 9, 106], [W + 8, 124], [W + 10, 138],
      [W + 4, 136], [W + 1, 142], [W - 4, 136], [W - 8, 138], [N - 2, 128], [J - 2, 112],
    ]),
    true,
  );
  const strand = mix(ctx.c.hair, "#000000", 0.45);
  // Strands fall from under the cap rim, following the outer edge.
  const strands = [0, 1, 2]
    .map((j) => {
      const d = W + 1 + 2.6 * j;
      return `M${pt(100 - d + 1, 86 + 2 * j)}Q${pt(100 - d - 4, 108)} ${pt(100 - d + 1.5, 132 - 3 * j)}`;
    })
    .join("");
  return (
    <g>
      <path d={outline} fill={ctx.c.hair} />
      <path d={strands} fill="none" stroke={strand} strokeWidth={0.8} strokeLinecap="round" />
      <g transform={MIRROR}>
        <path d={outline} fill={ctx.c.hair} />
        <path d={outline} fill="#000000" opacity={0.18} />
        <path d={strands} fill="none" stroke={strand} strokeWidth={0.8} strokeLinecap="round" />
      </g>
      <path
        d={`M${pt(100 - W - 3, 90)}Q${pt(100 - W - 7.5, 110)} ${pt(100 - W - 4, 128)}`}
        fill="none"
        stroke={mix(ctx.c.hair, "#ffffff", 0.14)}
        strokeWidth={1}
        strokeLinecap="round"
      />
    </g>
  );
}

function CurlyHair({ ctx }: { ctx: DrawContext }) {
  const { w, W } = ctx.m;
  const outline = bumpyPath(
    leftSide([
      [W - 2, 75], [W + 2.5, 78], [W + 4.5, 85], [W + 4.5, 92], [w + 5, 98],
      [w + 0.5, 101], [w - 4, 97], [w - 5, 84], [w - 4, 75],
    ]),
    2.2,
  );
  const curls = ctx.full
    ? leftSide([[W + 1.5, 80], [W + 3, 88], [w + 4, 95], [w + 1, 99]])
        .map(([x, y]) => `M${pt(x - 1.6, y)}Q${pt(x, y - 2.2)} ${pt(x + 1.6, y)}`)
        .join("")
    : "";
  const glints = ctx.full
    ? leftSide([[W + 1.5, 80], [W + 3, 88], [w + 4, 95], [w + 1, 99]])
        .map(([x, y]) => `M${pt(x - 0.9, y - 1.1)}Q${pt(x, y - 1.9)} ${pt(x + 0.7, y - 1.3)}`)
        .join("")
    : "";
  const side = (
    <>
      <path d={outline} fill={ctx.c.hair} />
      {ctx.full && (
        <>
          <path d={curls} fill="none" stroke={mix(ctx.c.hair, "#000000", 0.45)} strokeWidth={0.9} strokeLinecap="round" />
          <path d={glints} fill="none" stroke={mix(ctx.c.hair, "#ffffff", 0.18)} strokeWidth={0.6} strokeLinecap="round" />
        </>
      )}
    </>
  );
  return (
    <g>
      {side}
      <g transform={MIRROR}>
        {side}
        <path d={outline} fill="#000000" opacity={0.18} />
      </g>
    </g>
  );
}

function Locs({ ctx }: { ctx: DrawContext }) {
  const { W } = ctx.m;
  const strands = [0, 1, 2, 3, 4]
    .map((i) => {
      const x0 = 100 - W - 3 + 4.2 * i;
      const s = 62 - 7 * i;
      return `M${pt(x0, 78)}Q${pt(x0 - 3 + 0.4 * i, 82 + 0.55 * s)} ${pt(x0 - 1 + 0.8 * i, 82 + s)}`;
    })
    .join("");
  const side = (
    <>
      <path d={strands} fill="none" stroke={ctx.c.hair} strokeWidth={4.6} strokeLinecap="round" />
      {ctx.full && (
        <path
          d={strands}
          fill="none"
          stroke={mix(ctx.c.hair, "#000000", 0.5)}
          strokeWidth={4.6}
          strokeDasharray="0.9 2.6"
          opacity={0.55}
        />
      )}
    </>
  );
  return (
    <g>
      {side}
      <g transform={MIRROR}>{side}</g>
    </g>
  );
}
