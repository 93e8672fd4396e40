// The column set of a table of closed seasons: the program history's season
// table and the National Review's table of every program.
import type { Column } from "../../controls/DataTable";
import { EM_DASH, formatOrdinal } from "../../format/format";
import { Delta } from "../../controls/Rating";
import { conferenceColumn, schoolColumn } from "../historyColumns";
import { finishLabel, finishRank, type SeasonRow } from "../seasonRow";

/** Below every real rank when sorted best first; a missing rank counts as infinitely large. */
const NO_RANK = -Number.MAX_VALUE;

const games = (r: SeasonRow) => Math.max(1, r.w + r.l);

export const runsPerGame = (r: SeasonRow) => r.runs_for / games(r);
export const allowedPerGame = (r: SeasonRow) => r.runs_against / games(r);

export function formatRunDiff(diff: number): string {
  return diff > 0 ? `+${diff}` : `${diff}`;
}

/**
 * Every column sorts; the numeric ones put the best team first on their first (descending) click.
 * When the table is too wide the runs per game go first (the run difference sums them up), then the
 * conference place (the conference record stays).
 */
export const SeasonColumns: ReadonlyArray<Column<SeasonRow>> = [
  { ...schoolColumn<SeasonRow>(), main: true },
  { ...conferenceColumn<SeasonRow>("Conf"), title: "Conference" },
  {
    key: "rec",
    label: "W-L",
    align: "right",
    sort: (r) => r.w / games(r),
    render: (r) => `${r.w}-${r.l}`,
  },
  {
    key: "rs",
    label: "RS/G",
    title: "Runs scored per game",
    align: "right",
    hide: 2,
    sort: runsPerGame,
    render: (r) => runsPerGame(r).toFixed(1),
  },
  {
    key: "ra",
    label: "RA/G",
    title: "Runs allowed per game",
    align: "right",
    hide: 2,
    sort: (r) => -allowedPerGame(r),
    render: (r) => allowedPerGame(r).toFixed(1),
  },
  {
    key: "rd",
    label: "Run Diff",
    title: "Runs scored minus runs allowed",
    align: "right",
    sort: (r) => r.runs_for - r.runs_against,
    render: (r) => formatRunDiff(r.runs_for - r.runs_against),
  },
  {
    key: "crec",
    label: "Conf W-L",
    title: "Conference record",
    align: "right",
    sort: (r) => r.conf_w / Math.max(1, r.conf_w + r.conf_l),
    render: (r) => `${r.conf_w}-${r.conf_l}`,
  },
  {
    key: "crank",
    label: "Conf Rank",
    title: "Conference finish",
    align: "right",
    hide: 1,
    sort: (r) => -r.conf_rank,
    render: (r) => formatOrdinal(r.conf_rank),
  },
  {
    key: "rpi",
    label: "RPI",
    title: "Final national RPI rank",
    align: "right",
    sort: (r) => (r.rpi_rank === null ? NO_RANK : -r.rpi_rank),
    render: (r) => (r.rpi_rank === null ? EM_DASH : r.rpi_rank),
  },
  {
    key: "finish",
    label: "Finish",
    sort: (r) => finishRank(r.finish),
    render: (r) => <span className={r.finish === "champion" ? "good" : undefined}>{finishLabel(r.finish)}</span>,
  },
  {
    key: "prestige",
    label: "Prestige",
    align: "right",
    sort: (r) => r.prestige_after,
    render: (r) => (
      <span className="prestige-cell">
        <span className="num">{r.prestige_after}</span> <Delta value={r.prestige_after - r.prestige_before} />
      </span>
    ),
  },
];
