import { n } from "./curves";
import type { DrawContext } from "./drawContext";
import { url } from "./drawContext";

/** The lit plate behind the bust, in the school's colour. */
export function Backdrop({ ctx }: { ctx: DrawContext }) {
  const { x, y, size } = ctx.view;
  return (
    <g>
      <rect x={x} y={y} width={size} height={size} fill={url(ctx.ids.plate)} />
      {[0.12, 0.88].map((at) => (
        <ellipse
          key={at}
          cx={n(x + at * size)}
          cy={n(y + 0.06 * size)}
          rx={n(0.3 * size)}
          ry={n(0.2 * size)}
          fill={url(ctx.ids.flare)}
        />
      ))}
      <ellipse cx="100" cy={n(y + size)} rx={n(0.6 * size)} ry={n(0.22 * size)} fill="#000000" opacity={0.25} />
    </g>
  );
}
