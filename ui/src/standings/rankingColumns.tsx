// Column sets of the rankings tables: the RPI view, the computer poll and
// the preseason poll.
import { ConferenceLink } from "../frame/ConferenceLink";
import type { Column } from "../controls/DataTable";
import { EM_DASH, formatSigned } from "../format/format";
import { finishLabels, renameTerms } from "../format/naming";
import { ProgramLink } from "../frame/ProgramLink";
import { Rating } from "../controls/Rating";
import type { PlacedRow, PollRow } from "./types";
import { formatGames, formatRecord, formatRpi, OddsCell, RpiMove, RunDiff, runDiff, shortTerm, Streak, widestDiff, winPct } from "./widgets";

const NONE_HIGH = Number.MAX_SAFE_INTEGER;
const NONE_LOW = -Number.MAX_SAFE_INTEGER;

const signed = (v: number | null | undefined, digits: number) => (v === null || v === undefined ? EM_DASH : formatSigned(v, digits));

function teamColumn(): Column<PlacedRow> {
  return {
    key: "school",
    label: "Team",
    main: true,
    // The school's swatch shares the cell; the conference gives way first (the detail shows it).
    floor: 14,
    sort: (r) => r.school,
    render: (r) => (
      <span className="rank-school" title={r.school}>
        <ProgramLink id={r.program_id}>{r.school}</ProgramLink>
        <span className="faint dt-tag rank-conf">
          <ConferenceLink conference={r.conference} />
        </span>
      </span>
    ),
  };
}

const overallColumn: Column<PlacedRow> = {
  key: "all",
  label: "Overall",
  align: "right",
  sort: (r) => winPct(r.w, r.l),
  render: (r) => <span className="num">{r.w}-{r.l}</span>,
};

function diffColumn(rows: readonly PlacedRow[], hide: 1 | 2): Column<PlacedRow> {
  const widest = widestDiff(rows);
  return {
    key: "diff",
    label: "Diff",
    title: "Run differential",
    align: "right",
    hide,
    sort: runDiff,
    render: (r) => <RunDiff diff={runDiff(r)} widest={widest} />,
  };
}

export function rpiColumns(rows: readonly PlacedRow[], withOdds: boolean, userId: unknown): Column<PlacedRow>[] {
  const cols: Column<PlacedRow>[] = [
    {
      key: "rank",
      label: "RPI",
      title: "National RPI rank and this week's move",
      align: "right",
      sort: (r) => r.rpi_rank ?? NONE_HIGH,
      render: (r) => <RpiMove rank={r.rpi_rank} prior={r.rpi_prior} />,
    },
    teamColumn(),
    overallColumn,
    { key: "value", label: "Rating", title: "RPI", align: "right", hide: 1, sort: (r) => r.rpi ?? -1, render: (r) => <span className="num muted">{formatRpi(r.rpi)}</span> },
    { key: "sos", label: "SoS", title: "Strength of schedule rank, 1 hardest", align: "right", sort: (r) => r.sos_rank ?? NONE_HIGH, render: (r) => <span className="num">{r.sos_rank ?? EM_DASH}</span> },
    { key: "top50", label: "vs 50", title: "Record against the RPI top 50", align: "right", sort: (r) => r.vs_top50[0] - r.vs_top50[1], render: (r) => <span className="num">{formatGames(r.vs_top50)}</span> },
    { key: "l10", label: "L10", title: "Last 10 games", align: "right", hide: 1, sort: (r) => r.last10[0], render: (r) => <span className="num">{formatGames(r.last10)}</span> },
    { key: "strk", label: "Strk", title: "Streak", align: "right", hide: 2, sort: (r) => r.streak, render: (r) => <Streak value={r.streak} /> },
    diffColumn(rows, 1),
  ];
  if (withOdds) {
    cols.push(
      { key: "field", label: "Field", title: renameTerms("Makes the NCAA field"), align: "right", sort: (r) => r.odds?.now.field ?? -1, render: (r) => <OddsCell value={r.odds?.now.field} mine={r.program_id === userId} /> },
      { key: "cws", label: shortTerm(renameTerms("Omaha")), title: renameTerms("Reaches the College World Series"), align: "right", sort: (r) => r.odds?.now.cws ?? -1, render: (r) => <OddsCell value={r.odds?.now.cws} mine={r.program_id === userId} /> },
    );
  }
  return cols;
}

export function computerColumns(rows: readonly PlacedRow[]): Column<PlacedRow>[] {
  return [
    { key: "rank", label: "Rk", title: "Computer poll rank", align: "right", sort: (r) => r.power?.rank ?? NONE_HIGH, render: (r) => <span className="num">{r.power?.rank ?? EM_DASH}</span> },
    teamColumn(),
    overallColumn,
    { key: "rating", label: "Rating", title: "Runs per game better than an average team, on a neutral field", align: "right", sort: (r) => r.power?.rating ?? NONE_LOW, render: (r) => <span className="num">{signed(r.power?.rating, 2)}</span> },
    { key: "off", label: "Off", title: "Runs scored per game above average, schedule-adjusted", align: "right", sort: (r) => r.power?.off ?? NONE_LOW, render: (r) => <span className="num">{signed(r.power?.off, 2)}</span> },
    { key: "def", label: "Def", title: "Runs allowed per game below average, schedule-adjusted", align: "right", sort: (r) => r.power?.def ?? NONE_LOW, render: (r) => <span className="num">{signed(r.power?.def, 2)}</span> },
    { key: "sos", label: "SoS", title: "Average rating of opponents faced", align: "right", sort: (r) => r.power?.sos ?? NONE_LOW, render: (r) => <span className="num muted">{signed(r.power?.sos, 2)}</span> },
    { key: "sosRank", label: "SoS Rk", title: "Schedule strength rank, 1 hardest", align: "right", hide: 1, sort: (r) => r.power?.sos_rank ?? NONE_HIGH, render: (r) => <span className="num">{r.power?.sos_rank ?? EM_DASH}</span> },
    { key: "luck", label: "Luck", title: "Wins above what the ratings expect", align: "right", hide: 1, sort: (r) => r.power?.luck ?? NONE_LOW, render: (r) => <span className="num">{signed(r.power?.luck, 1)}</span> },
    { key: "rpi", label: "RPI", title: "National RPI rank", align: "right", hide: 1, sort: (r) => r.rpi_rank ?? NONE_HIGH, render: (r) => <span className="num">{r.rpi_rank ?? EM_DASH}</span> },
    diffColumn(rows, 2),
  ];
}

const unitNames = ["Lineup", "Defense", "Rotation", "Bullpen"] as const;

export function pollColumns(): Column<PollRow>[] {
  return [
    { key: "rank", label: "Rk", title: "Preseason poll rank", align: "right", sort: (r) => r.rank, render: (r) => <span className="num">{r.rank}</span> },
    {
      key: "school",
      label: "Team",
      main: true,
      floor: 14,
      sort: (r) => r.school,
      render: (r) => (
        <strong>
          <ProgramLink id={r.program_id}>{r.school}</ProgramLink>
        </strong>
      ),
    },
    { key: "conference", label: "Conference", sort: (r) => r.conference, render: (r) => <ConferenceLink conference={r.conference} /> },
    { key: "power", label: "Pwr", title: "Power: projected team strength", align: "center", sort: (r) => r.power, render: (r) => <Rating value={Math.round(r.power)} /> },
    ...unitNames.map(
      (name, i): Column<PollRow> => ({
        key: name.toLowerCase(),
        label: name.slice(0, 3),
        title: name,
        align: "center",
        hide: 2,
        sort: (r) => r.units[i]!,
        render: (r) => <Rating value={Math.round(r.units[i]!)} />,
      }),
    ),
    { key: "last", label: "Last", title: "Last season's record", align: "right", sort: (r) => (r.last ? winPct(r.last.w, r.last.l) : -1), render: (r) => <span className="num">{r.last ? formatRecord([r.last.w, r.last.l]) : EM_DASH}</span> },
    { key: "rpi", label: "Final RPI", title: "Last season's final RPI rank", align: "right", hide: 1, sort: (r) => r.last?.rpi_rank ?? NONE_HIGH, render: (r) => <span className="num">{r.last?.rpi_rank ?? EM_DASH}</span> },
    {
      key: "finish",
      label: "Finish",
      title: "Last season's postseason finish",
      hide: 1,
      sort: (r) => r.last?.finish ?? "",
      render: (r) => finishLabels[(r.last?.finish ?? "none") as keyof typeof finishLabels] ?? "",
    },
  ];
}
