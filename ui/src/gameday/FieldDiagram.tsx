// The drawn field on its 120 × 108 grid: grass with mowing stripes, the
// dirt, the infield, the mound, the base paths and the bases, lit when a
// runner stands there. Children draw in the same grid, on top.
import { useId, type ReactNode } from "react";
import { BASES, FIELD_H, FIELD_W, HOME, MOUND } from "./fieldPoints";

const GRASS = "M60 88 L4 32 Q60 -20 116 32 Z";
const STRIPES = [4, 23, 42, 61, 80, 99];
const BASE_PATH = "M60 88 L82 66 L60 44 L38 66 Z";
const INFIELD = "M60 84 L79 66 L60 47 L41 66 Z";
const BASE_SIZE = 4.6;

export function FieldDiagram({ lit, children }: { lit: readonly [boolean, boolean, boolean]; children?: ReactNode }) {
  const id = "fd" + useId().replace(/[^A-Za-z0-9_]/g, "");
  return (
    <svg className="field-diagram" viewBox={`0 0 ${FIELD_W} ${FIELD_H}`} aria-hidden="true">
      <defs>
        <clipPath id={`${id}-fair`}>
          <path d={GRASS} />
        </clipPath>
      </defs>
      <rect className="fd-foul" x={0} y={0} width={FIELD_W} height={FIELD_H} />
      <path className="fd-grass" d={GRASS} />
      <g clipPath={`url(#${id}-fair)`}>
        {STRIPES.map((x) => (
          <rect key={x} className="fd-stripe" x={x} y={-30} width={9.5} height={140} />
        ))}
        <circle className="fd-dirt" cx={60} cy={70} r={33} />
      </g>
      <circle className="fd-dirt" cx={60} cy={91} r={14} />
      <path className="fd-infield" d={INFIELD} />
      <path className="fd-path" d={BASE_PATH} />
      <path className="fd-line" d="M60 88 L4 32 M60 88 L116 32" />
      <path className="fd-fence" d="M4 32 Q60 -20 116 32" />
      <circle className="fd-mound" cx={MOUND.x} cy={MOUND.y} r={4.2} />
      <rect className="fd-rubber" x={MOUND.x - 1.6} y={MOUND.y - 0.4} width={3.2} height={0.8} />
      <rect className="fd-box" x={HOME.x - 9.5} y={HOME.y - 3.5} width={5.5} height={8} />
      <rect className="fd-box" x={HOME.x + 4} y={HOME.y - 3.5} width={5.5} height={8} />
      <path
        className="fd-plate"
        d={`M${HOME.x - 1.8} ${HOME.y - 1.2} h3.6 v1.6 l-1.8 1.6 l-1.8 -1.6 Z`}
      />
      {BASES.map((base, k) => (
        <rect
          key={k}
          className={lit[k] ? "fd-base lit" : "fd-base"}
          x={base.x - BASE_SIZE / 2}
          y={base.y - BASE_SIZE / 2}
          width={BASE_SIZE}
          height={BASE_SIZE}
          transform={`rotate(45 ${base.x} ${base.y})`}
        />
      ))}
      {children}
    </svg>
  );
}
