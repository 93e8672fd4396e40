// The recruit tables' columns. A column that appears in several tables has the
// same key, contents and sort value in each of them.
import type { ReactNode } from "react";
import type { Id } from "../frame/api";
import type { Column } from "../controls/DataTable";
import { EN_DASH, formatOrdinal, formatSigned, rangeOf } from "../format/format";
import { GradeBadge, PositionTag, Rating, Stars } from "../controls/Rating";
import { MiniBar } from "../controls/Tiles";
import {
  GAIN_FULL,
  plural,
  linePlaceOf,
  needLevel,
  rangeMid,
  rangeSortValue,
} from "./board";
import { gradeValue, positionOrder } from "../offseason/players";
import { LineChain, SchoolChip } from "./LineChain";
import type { Band, BoardRow } from "./types";

export type RecruitColumn = Column<BoardRow>;

/** The recruit just scouted and the midpoint of his range before scouting, null when he had none. */
export interface Reveal {
  id: Id;
  before: number | null;
}

export interface ColumnContext {
  week: number;
  picks: ReadonlySet<Id>;
  reveal: Reveal | null;
  onTarget: (row: BoardRow, on: boolean) => void;
  onPick: (row: BoardRow, on: boolean) => void;
}

/** The midpoint change a scouting report made, as "+3", "−2" or "±0"; none without both estimates. */
export function revealChange(before: number | null, after: Band | null): { text: string; change: number } | null {
  if (before === null || after === null) return null;
  const change = Math.round(rangeMid(after) - before);
  return { text: change === 0 ? "±0" : formatSigned(change), change };
}

export function gapText(row: BoardRow): string {
  return row.signed_with !== null ? EN_DASH : formatSigned(row.gap);
}

function TargetButton({ row, ctx, always }: { row: BoardRow; ctx: ColumnContext; always?: boolean }) {
  const on = always || row.target;
  return (
    <button
      type="button"
      className={on ? "rc-target on" : "rc-target"}
      aria-label={on ? "Remove from targets" : "Add to targets"}
      title={on ? "Target" : "Add to targets"}
      onClick={(event) => {
        event.stopPropagation();
        ctx.onTarget(row, !on);
      }}
    >
      {on ? "◉" : "◎"}
    </button>
  );
}

function RecruitName({ row, flag }: { row: BoardRow; flag: "board" | "pitched" | "none" }) {
  let mark: { text: string; short: string; title: string; quiet: boolean } | null = null;
  if (flag !== "none" && row.signed_with === null) {
    if (row.pitched_this_week) mark = { text: "Pitched", short: "✓", title: "Pitched this week", quiet: false };
    else if (flag === "board" && row.pitches > 0) {
      const text = plural(row.pitches, "pitch", "pitches");
      mark = { text, short: `${row.pitches}×`, title: text, quiet: true };
    }
  }
  const tag = (short: boolean) =>
    mark && (
      <span className={`rc-flag dt-tag ${short ? "short" : "long"}${mark.quiet ? " quiet" : ""}`} title={mark.title}>
        {short ? mark.short : mark.text}
      </span>
    );
  // The flag sits beside the name; once the table narrows, its short form sits beside the
  // hometown instead, so the name keeps the whole line.
  return (
    <span className="rc-recruit">
      <span className="rc-name">
        <span className="rc-name-text">
          {row.first_name} <b>{row.last_name}</b>
        </span>
        {tag(false)}
      </span>
      <span className="rc-home muted">
        <span className="rc-home-text">
          {row.hometown}, {row.home_state}
        </span>
        {tag(true)}
      </span>
    </span>
  );
}

function Ovr({ row, reveal }: { row: BoardRow; reveal: Reveal | null }) {
  const shown = <Rating value={rangeOf(row.ovr)} />;
  const moved = reveal && reveal.id === row.id && row.scouted ? revealChange(reveal.before, row.ovr) : null;
  if (!moved) return shown;
  const { text, change } = moved;
  return (
    <span className="rc-ovr">
      {shown}
      <span className={change >= 2 ? "good num" : change <= -2 ? "bad num" : "muted num"}>{text}</span>
    </span>
  );
}

function Need({ row }: { row: BoardRow }) {
  const level = needLevel(row.need);
  return (
    <span className={`rc-need ${level.toLowerCase()}`} title={`${row.depth} returning at ${row.position}`}>
      {level} <span className="muted num">{row.depth} back</span>
    </span>
  );
}

function Gained({ row }: { row: BoardRow }) {
  if (row.pitches === 0) return <span className="muted">{EN_DASH}</span>;
  const tip = `${plural(row.pitches, "pitch", "pitches")}${row.busts > 0 ? `, ${row.busts} busted` : ""}`;
  return (
    <span className="rc-gained" title={tip}>
      <MiniBar value={Math.min(1, row.gained / GAIN_FULL) * 100} tone="good" width={36} />
      <span className="num">+{row.gained}</span>
      {row.busts > 0 && <span className="bad num">{row.busts}✕</span>}
    </span>
  );
}

function Interest({ row }: { row: BoardRow }) {
  if (row.signed_with !== null)
    return (
      <span className="rc-signed">
        Signed <span className="muted">{row.signed_with}</span>
      </span>
    );
  return <span className={row.rank === 1 ? "rc-rank first num" : "rc-rank num"}>{formatOrdinal(row.rank)}</span>;
}

function LineCell({ row }: { row: BoardRow }) {
  if (row.signed_with !== null) return <Interest row={row} />;
  const line = row.line;
  if (!line) return <span className="muted">Out</span>;
  const ahead = line.place - 1;
  // The count, and under it (in the recruit tables) the school it names.
  if (ahead === 0) {
    const next = line.next;
    return (
      <span className="rc-line up" title={next ? `${next.school} gets him if you pass` : undefined}>
        <span className="rc-line-head">You're up</span>
        {next && (
          <span className="rc-line-school">
            <SchoolChip school={next.school} colors={next.colors} />
            <span className="rc-line-next muted">next</span>
          </span>
        )}
      </span>
    );
  }
  const names = line.ahead.map((s) => s.school).join(", ");
  const unseen = ahead - line.ahead.length;
  const first = line.ahead[0];
  return (
    <span className="rc-line" title={`Ahead of you: ${names}${unseen > 0 ? ` +${unseen}` : ""}`}>
      <span className="rc-line-head num">{ahead} ahead</span>
      {first && (
        <span className="rc-line-school">
          <SchoolChip school={first.school} colors={first.colors} />
        </span>
      )}
    </span>
  );
}

const WEEK_WORDS = ["–", "pitched", "busted"];

function Weeks({ row, week }: { row: BoardRow; week: number }) {
  const tip = row.weeks.map((w, i) => `Wk ${i + 1}: ${WEEK_WORDS[w] ?? "–"}`).join(" · ");
  return (
    <span className="rc-weeks" title={tip}>
      {row.weeks.map((w, i) => (
        <span
          key={i}
          className={[
            "rc-week",
            w === 1 ? "pitched" : w === 2 ? "busted" : "",
            i + 1 === week ? "now" : "",
            i + 1 > week ? "later" : "",
          ]
            .filter(Boolean)
            .join(" ")}
        />
      ))}
    </span>
  );
}

function Closest({ row }: { row: BoardRow }) {
  if (!row.rival || !row.rival_colors) return <span className="muted">{EN_DASH}</span>;
  return (
    <span className={row.rank === 1 ? "rc-closest dim" : "rc-closest"}>
      <SchoolChip school={row.rival} colors={row.rival_colors} />
    </span>
  );
}

/** Every column by key; tables pick theirs from here. */
export function recruitColumns(ctx: ColumnContext) {
  const target: RecruitColumn = {
    key: "target",
    label: "",
    align: "center",
    sort: (r) => (r.target ? 1 : 0),
    render: (r) => <TargetButton row={r} ctx={ctx} />,
  };
  const pos: RecruitColumn = {
    key: "pos",
    label: "Pos",
    sort: (r) => positionOrder(r.position),
    render: (r) => <PositionTag position={r.position} />,
  };
  const recruit = (flag: "board" | "pitched" | "none"): RecruitColumn => ({
    key: "recruit",
    label: "Recruit",
    main: true,
    // Names in the board's bold type run wider than the table's average letter.
    floor: 13,
    sort: (r) => r.last_name,
    render: (r) => <RecruitName row={r} flag={flag} />,
  });
  const columns = {
    target,
    targetOn: { ...target, sort: undefined, render: (r: BoardRow) => <TargetButton row={r} ctx={ctx} always /> },
    pos,
    recruit: recruit("board"),
    recruitPitched: recruit("pitched"),
    recruitPlain: recruit("none"),
    stars: { key: "stars", label: "Stars", sort: (r) => r.stars, render: (r) => <Stars count={r.stars} /> },
    natl: {
      key: "natl",
      label: "Natl",
      title: "National rank in the class",
      align: "right",
      hide: 2,
      sort: (r) => -r.national_rank,
      render: (r) => <span className="num">{r.national_rank}</span>,
    },
    posRank: {
      key: "pos-rank",
      label: "Pos Rk",
      title: "Rank at his position",
      align: "right",
      hide: 1,
      sort: (r) => -r.position_rank,
      render: (r) => <span className="num">{r.position_rank}</span>,
    },
    ovr: {
      key: "ovr",
      label: "OVR",
      align: "center",
      sort: (r) => rangeSortValue(r.ovr),
      render: (r) => <Ovr row={r} reveal={ctx.reveal} />,
    },
    pot: {
      key: "pot",
      label: "Pot",
      title: "Potential",
      align: "center",
      sort: (r) => gradeValue(r.potential),
      render: (r) => <GradeBadge grade={r.potential} />,
    },
    need: {
      key: "need",
      label: "Need",
      title: "Your need at his position, and your returning players there",
      hide: 2,
      sort: (r) => r.need,
      render: (r) => <Need row={r} />,
    },
    miles: {
      key: "miles",
      label: "Miles",
      title: "From your campus",
      align: "right",
      hide: 1,
      sort: (r) => -r.miles,
      render: (r) => <span className="num">{Math.round(r.miles).toLocaleString()}</span>,
    },
    gained: {
      key: "gained",
      label: "Gained",
      title: "Interest your pitches added",
      hide: 1,
      sort: (r) => r.gained,
      render: (r) => <Gained row={r} />,
    },
    interest: {
      key: "interest",
      label: "Interest",
      title: "Your place in his ranking",
      align: "right",
      sort: (r) => -r.rank,
      render: (r) => <Interest row={r} />,
    },
    gap: {
      key: "gap",
      label: "Gap",
      title: "Points behind 1st, or ahead of 2nd when you lead",
      align: "right",
      sort: (r) => r.gap,
      render: (r) => <span className={r.gap > 0 && r.signed_with === null ? "good num" : "num"}>{gapText(r)}</span>,
    },
    line: {
      key: "line",
      label: "Line",
      title: "Schools with open spots still ahead of you in his line",
      shrink: true,
      // A swatch, ten letters of the school and "next".
      floor: 15,
      sort: (r) => -linePlaceOf(r),
      render: (r) => <LineCell row={r} />,
    },
    weeks: {
      key: "weeks",
      label: "Wk 1–4",
      title: "Your pitch each week",
      hide: 1,
      sort: (r) => r.pitches,
      render: (r) => <Weeks row={r} week={ctx.week} />,
    },
    closest: {
      key: "closest",
      label: "Closest",
      title: "The school just ahead of you, or the next behind when you lead",
      shrink: true,
      floor: 14,
      hide: 2,
      sort: (r) => r.rival ?? "~",
      render: (r) => <Closest row={r} />,
    },
    sign: {
      key: "sign",
      label: "Sign",
      align: "center",
      sort: (r) => (ctx.picks.has(r.id) ? 1 : 0),
      render: (r) => (
        <input
          type="checkbox"
          aria-label={`Sign ${r.first_name} ${r.last_name}`}
          checked={ctx.picks.has(r.id)}
          onClick={(event) => event.stopPropagation()}
          onChange={(event) => ctx.onPick(r, event.target.checked)}
        />
      ),
    },
    ifPass: {
      key: "if-pass",
      label: "If You Pass",
      title: "Where he goes if you pass",
      shrink: true,
      // A swatch and ten letters of the school.
      floor: 14,
      sort: (r) => r.line?.next?.school ?? "~",
      render: (r) =>
        r.line?.next ? (
          <SchoolChip school={r.line.next.school} colors={r.line.next.colors} />
        ) : (
          <span className="muted">Open market</span>
        ),
    },
    ahead: {
      key: "ahead",
      label: "Ahead",
      title: "Schools ahead of you in his line",
      align: "right",
      sort: (r) => -linePlaceOf(r),
      render: (r) => <span className="num">{r.line ? r.line.place - 1 : EN_DASH}</span>,
    },
    chain: {
      key: "chain",
      label: "Line",
      hide: 1,
      render: (r) =>
        r.line ? (
          <LineChain
            line={{ ...r.line, ahead: r.line.ahead.slice(0, r.line.place > 4 ? 1 : 2) }}
            tail={false}
          />
        ) : null,
    },
  } satisfies Record<string, RecruitColumn>;
  // Each row's cells are drawn once for these columns: a render that only moves the selection
  // hands the table the same elements, so none of the rows draws again.
  const drawn = new WeakMap<BoardRow, Map<string, ReactNode>>();
  for (const [name, column] of Object.entries(columns) as Array<[string, RecruitColumn]>) {
    const render = column.render;
    if (!render) continue;
    column.render = (row) => {
      let cells = drawn.get(row);
      if (!cells) drawn.set(row, (cells = new Map()));
      if (!cells.has(name)) cells.set(name, render(row));
      return cells.get(name);
    };
  }
  return columns;
}

type Columns = ReturnType<typeof recruitColumns>;

export const boardColumns = (c: Columns, signingDay: boolean): RecruitColumn[] => [
  c.target,
  c.pos,
  c.recruit,
  c.stars,
  c.natl,
  c.posRank,
  c.ovr,
  c.pot,
  c.need,
  c.miles,
  c.gained,
  ...(signingDay ? [c.line] : [c.interest, c.gap]),
];

export const targetColumns = (c: Columns): RecruitColumn[] => [
  c.targetOn,
  c.pos,
  c.recruitPitched,
  c.stars,
  c.ovr,
  c.pot,
  c.need,
  c.weeks,
  c.interest,
  c.gap,
  c.closest,
];

export const leadColumns = (c: Columns): RecruitColumn[] => [c.sign, c.pos, c.recruitPlain, c.stars, c.ovr, c.pot, c.need, c.ifPass];

export const waitingColumns = (c: Columns): RecruitColumn[] => [c.pos, c.recruitPlain, c.stars, c.ovr, c.pot, c.ahead, c.chain];
