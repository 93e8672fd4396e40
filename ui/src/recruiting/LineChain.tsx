// One line of a recruit's signing-day order as the user's program sees it:
// who is out, the schools with open spots ahead, you, and who is next.
import { Fragment, useEffect, useState, type ReactElement, type ReactNode } from "react";
import { prefersReducedMotion } from "../frame/motion";
import { SchoolSwatch } from "../frame/school";
import type { SchoolColors } from "../frame/theme";
import type { LinePlace, OpenSchool } from "./types";

export function SchoolChip({ school, colors, extra }: { school: string; colors: SchoolColors; extra?: ReactNode }) {
  return (
    <span className="lc-school">
      <SchoolSwatch colors={colors} size="sm" />
      <span className="lc-name">{school}</span>
      {extra}
    </span>
  );
}

type Mark = "leaving" | "entering" | null;

/** The schools drawn ahead of you, with how each moves. */
export function chainSteps(shown: LinePlace, former: LinePlace | null, settled: boolean) {
  if (!settled || !former) return shown.ahead.map((school) => ({ school, mark: null as Mark }));
  const names = (list: readonly OpenSchool[]) => new Set(list.map((s) => s.school));
  const now = names(shown.ahead);
  const was = names(former.ahead);
  return [
    ...former.ahead.map((school) => ({ school, mark: (now.has(school.school) ? null : "leaving") as Mark })),
    ...shown.ahead.filter((s) => !was.has(s.school)).map((school) => ({ school, mark: "entering" as Mark })),
  ];
}

export interface LineChainProps {
  line: LinePlace;
  from?: LinePlace | null;
  delay?: number;
  skip?: boolean;
  tail?: boolean;
}

export function LineChain({ line, from = null, delay = 600, skip = false, tail = true }: LineChainProps) {
  const [settled, setSettled] = useState(() => from === null || skip || prefersReducedMotion());
  useEffect(() => {
    if (settled) return;
    if (skip) {
      setSettled(true);
      return;
    }
    const timer = setTimeout(() => setSettled(true), delay);
    return () => clearTimeout(timer);
  }, [settled, skip, delay]);

  const shown = settled ? line : (from ?? line);
  const items: ReactElement[] = [];
  if (shown.out > 0) {
    const grew = settled && from !== null && line.out > from.out;
    items.push(
      <span key="out" className={grew ? "lc-out grew" : "lc-out"} title="Passed on him or filled up">
        {shown.out} out
      </span>,
    );
  }
  for (const { school, mark } of chainSteps(shown, from, settled)) {
    items.push(
      <span
        key={`s-${school.school}-${mark ?? ""}`}
        className={mark ? `lc-step ${mark}` : "lc-step"}
        title={`${school.school} · ${school.open} open`}
      >
        <SchoolChip school={school.school} colors={school.colors} extra={<span className="lc-open num">{school.open}</span>} />
      </span>,
    );
  }
  const hidden = shown.place - 1 - shown.ahead.length;
  if (hidden > 0)
    items.push(
      <span key="more" className="lc-more num">
        +{hidden}
      </span>,
    );
  items.push(
    <span key="you" className={shown.place === 1 ? "lc-you leader" : "lc-you"}>
      You
    </span>,
  );
  if (tail && line.next) {
    const next = line.next;
    const tip = line.place === 1 ? `${next.school} gets him if you pass` : `${next.school} is next behind you`;
    items.push(
      <span key="next" className="lc-step lc-next" title={tip}>
        <SchoolChip school={next.school} colors={next.colors} />
      </span>,
    );
  }
  return (
    <span className={settled ? "line-chain" : "line-chain moving"}>
      {items.map((item, i) => (
        <Fragment key={item.key}>
          {i > 0 && (
            <span className="lc-sep" aria-hidden="true">
              ›
            </span>
          )}
          {item}
        </Fragment>
      ))}
    </span>
  );
}
