// Column builders of the stat tables: the Stats screen's and the player profile's tables
// take their columns from here, each reading its counts through an accessor.
import type { Column } from "../controls/DataTable";
import { formatInnings, formatRate } from "../format/format";
import { PlayerLink } from "../frame/ProfileProvider";
import { PositionTag } from "../controls/Rating";
import {
  advancedBatting,
  advancedPitching,
  advancedSort,
  avg,
  fieldingPct,
  formatAdvanced,
  formatFieldingPct,
  formatPer27,
  formatRateValue,
  formatRuns,
  obp,
  ops,
  per27Sort,
  slg,
  whip,
  type AdvancedStat,
} from "./rates";
import type { BattingCounts, FieldingCounts, PitchingCounts } from "./teamStats";

type Get<R, T> = (row: R) => T;

function numeric<R>(key: string, title: string, sort: (r: R) => number, text: (r: R) => string): Column<R> {
  return { key, label: key, title, align: "right", sort, render: (r) => <span className="num">{text(r)}</span> };
}

function count<R, T>(key: string, title: string, get: Get<R, T>, field: (t: T) => number): Column<R> {
  return numeric(key, title, (r) => field(get(r)), (r) => String(field(get(r))));
}

const BATTING_COUNTS: Record<string, [string, (b: BattingCounts) => number]> = {
  G: ["Games", (b) => b.g],
  PA: ["Plate appearances", (b) => b.pa],
  AB: ["At bats", (b) => b.ab],
  R: ["Runs", (b) => b.r],
  H: ["Hits", (b) => b.h],
  "2B": ["Doubles", (b) => b.doubles],
  "3B": ["Triples", (b) => b.triples],
  HR: ["Home runs", (b) => b.hr],
  RBI: ["Runs batted in", (b) => b.rbi],
  BB: ["Walks", (b) => b.bb],
  SO: ["Strikeouts", (b) => b.so],
  SB: ["Stolen bases", (b) => b.sb],
};

const PITCHING_COUNTS: Record<string, [string, (p: PitchingCounts) => number]> = {
  G: ["Games", (p) => p.g],
  GS: ["Games started", (p) => p.gs],
  W: ["Wins", (p) => p.w],
  L: ["Losses", (p) => p.l],
  SV: ["Saves", (p) => p.sv],
  H: ["Hits", (p) => p.h],
  ER: ["Earned runs", (p) => p.er],
  BB: ["Walks", (p) => p.bb],
  SO: ["Strikeouts", (p) => p.so],
  HR: ["Home runs", (p) => p.hr],
};

function advanced<R, T>(stat: AdvancedStat<T>, get: Get<R, T>): Column<R> {
  return numeric(
    stat.key,
    stat.title,
    (r) => advancedSort(stat.value(get(r))),
    (r) => formatAdvanced(stat.value(get(r)), stat.format),
  );
}

/** A batting column by its label: the counts, AVG, OBP, SLG, OPS and the advanced four. */
export function battingColumn<R>(key: string, get: Get<R, BattingCounts>): Column<R> {
  const counted = BATTING_COUNTS[key];
  if (counted) return count(key, counted[0], get, counted[1]);
  switch (key) {
    case "AVG":
      return numeric(key, "Batting average", (r) => avg(get(r)), (r) => formatRate(get(r).h, get(r).ab));
    case "OBP":
      return numeric(key, "On-base pct", (r) => obp(get(r)), (r) => formatRateValue(obp(get(r))));
    case "SLG":
      return numeric(key, "Slugging pct", (r) => slg(get(r)), (r) => formatRateValue(slg(get(r))));
    case "OPS":
      return numeric(key, "On-base plus slugging", (r) => ops(get(r)), (r) => formatRateValue(ops(get(r))));
  }
  const stat = advancedBatting.find((s) => s.key === key);
  if (!stat) throw new Error(`no batting column ${key}`);
  return advanced(stat, get);
}

/**
 * A pitching column by its label: the counts, IP, ERA, WHIP, the one-decimal K/9 of the
 * standard table (key "K/9 std") and the advanced five.
 */
export function pitchingColumn<R>(key: string, get: Get<R, PitchingCounts>): Column<R> {
  const counted = PITCHING_COUNTS[key];
  if (counted) return count(key, counted[0], get, counted[1]);
  switch (key) {
    case "IP":
      return numeric(key, "Innings pitched", (r) => get(r).outs, (r) => formatInnings(get(r).outs));
    case "ERA":
      return numeric(
        key,
        "Earned run average",
        (r) => per27Sort(get(r).er, get(r).outs, 99),
        (r) => formatPer27(get(r).er, get(r).outs),
      );
    case "WHIP":
      return numeric(
        key,
        "Walks plus hits per inning",
        (r) => whip(get(r)) ?? 99,
        (r) => {
          const v = whip(get(r));
          return v === null ? "---" : v.toFixed(2);
        },
      );
    case "K/9 std":
      return {
        ...numeric(
          key,
          "Strikeouts per nine",
          (r) => per27Sort(get(r).so, get(r).outs, 0),
          (r) => formatPer27(get(r).so, get(r).outs, 1),
        ),
        label: "K/9",
      };
  }
  const stat = advancedPitching.find((s) => s.key === key);
  if (!stat) throw new Error(`no pitching column ${key}`);
  return advanced(stat, get);
}

export function warColumn<R>(get: Get<R, number | null>): Column<R> {
  return numeric("WAR", "Wins above replacement", (r) => get(r) ?? 0, (r) => formatRuns(get(r)));
}

const RUN_VALUES: ReadonlyArray<[string, string, (f: FieldingCounts) => number | null]> = [
  ["OAA", "Outs above average at the position", (f) => f.oaa],
  ["Rng", "Range runs above average at the position", (f) => f.rng],
  ["Arm", "Arm runs above average at the position", (f) => f.arm],
  ["Frm", "Framing runs above average", (f) => f.frm],
  ["Fld", "Fielding runs above average at the position", (f) => f.fld],
];

/** G, Inn, PO, A, E, FPct, OAA, Rng, Arm, Frm (on catchers' rows only) and Fld. */
export function fieldingColumns<R>(get: Get<R, FieldingCounts>): Column<R>[] {
  return [
    count("G", "Games", get, (f) => f.g),
    numeric("Inn", "Innings in the field", (r) => get(r).outs, (r) => formatInnings(get(r).outs)),
    count("PO", "Putouts", get, (f) => f.po),
    count("A", "Assists", get, (f) => f.a),
    count("E", "Errors", get, (f) => f.e),
    numeric("FPct", "Fielding pct", (r) => fieldingPct(get(r)), (r) => formatFieldingPct(get(r))),
    ...RUN_VALUES.map(([key, title, value]) =>
      numeric<R>(
        key,
        title,
        (r) => value(get(r)) ?? 0,
        (r) => (key === "Frm" && get(r).position !== "C" ? "" : formatRuns(value(get(r)))),
      ),
    ),
  ];
}

/** The position badge, not sortable. */
export function positionColumn<R>(position: Get<R, string>, quiet = false): Column<R> {
  return { key: "pos", label: "Pos", render: (r) => <PositionTag position={position(r)} quiet={quiet} /> };
}

/** The player's name in bold as a profile link, sorted by the name. */
export function nameColumn<R extends { player_id: number; name: string }>(): Column<R> {
  return {
    key: "name",
    label: "Name",
    main: true,
    sort: (r) => r.name,
    render: (r) => (
      <b>
        <PlayerLink id={r.player_id}>{r.name}</PlayerLink>
      </b>
    ),
  };
}

/** The same columns without sorting (tables whose row order is fixed). */
export function unsorted<R>(columns: ReadonlyArray<Column<R>>): Column<R>[] {
  return columns.map(({ sort: _sort, ...rest }) => rest);
}
