import type { ReactNode } from "react";
import { MIRROR } from "./curves";

/** An element as given and again reflected about the centre line. */
export function Pair({ children }: { children: ReactNode }) {
  return (
    <>
      {children}
      <g transform={MIRROR}>{children}</g>
    </>
  );
}
