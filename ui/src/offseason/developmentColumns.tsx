// The Development table: who grew how much, and, with a breakdown, by which factor.
import type { ReactNode } from "react";
import type { Column } from "../controls/DataTable";
import { EM_DASH, formatSigned } from "../format/format";
import { PlayerLink } from "../frame/ProfileProvider";
import { GradeBadge } from "../controls/Rating";
import { Contribution } from "../controls/Tiles";
import {
  factorMultiplier,
  formatMultiplier,
  gainDigits,
  gainOf,
  multiplierTone,
  tenth,
  type FactorKey,
  type ProgramGrowth,
  type ReportPlayer,
} from "./developmentReport";
import { classWord } from "./players";
import { posColumn } from "./rosterColumns";

export type Units = "points" | "multipliers";

const POINTS_SCALE = 2.5;
const MULTIPLIER_SCALE = 0.3;

function factorCell(p: ReportPlayer, key: FactorKey, units: Units, program: ProgramGrowth | null): ReactNode {
  const f = p.factors;
  if (!f) return null;
  const points = f.points[key];
  const m = factorMultiplier(f, key);
  if (key === "ceiling" && Math.abs(points) < 0.05) return <span className="faint">{EM_DASH}</span>;
  const level = key === "facility" ? `L${f.facility_level}` : null;
  if (units === "multipliers") {
    const signed = formatSigned(tenth(points), 1);
    return (
      <Contribution
        value={m - 1}
        scale={MULTIPLIER_SCALE}
        text={formatMultiplier(m)}
        tone={multiplierTone(m)}
        caption={level ? `${level} ${signed}` : signed}
      />
    );
  }
  // The program's staff and money multipliers stand in the column heading when it has them.
  const inHeading = (key === "staff" || key === "budget") && program !== null;
  const caption = inHeading ? undefined : level ? `${level} ${formatMultiplier(m)}` : formatMultiplier(m);
  return <Contribution value={points} scale={POINTS_SCALE} caption={caption} />;
}

const factorColumns: ReadonlyArray<{ key: FactorKey; label: string; group: string }> = [
  { key: "staff", label: "Staff", group: "Program" },
  { key: "budget", label: "Budget", group: "Program" },
  { key: "facility", label: "Facility", group: "Program" },
  { key: "play", label: "Play time", group: "Season" },
  { key: "roll", label: "Roll", group: "Season" },
  { key: "ceiling", label: "Ceiling", group: "Season" },
];

export function gainText(p: ReportPlayer): string {
  return formatSigned(tenth(gainOf(p)), gainDigits(p));
}

export function developmentColumns(
  withFactors: boolean,
  units: Units,
  program: ProgramGrowth | null,
): Array<Column<ReportPlayer>> {
  const columns: Array<Column<ReportPlayer>> = [
    posColumn<ReportPlayer>(),
    {
      key: "name",
      label: "Name",
      main: true,
      // The cells' padding is narrower than most tables', the name in bold.
      floor: 14,
      sort: (p) => p.name,
      render: (p) => (
        <span className="cell-name">
          <PlayerLink id={p.player_id}>{p.name}</PlayerLink>
          <span className="faint">{classWord(p.class)}</span>
        </span>
      ),
    },
    {
      key: "pot",
      label: "Pot",
      title: "Potential",
      align: "center",
      hide: 2,
      sort: (p) => p.expected,
      render: (p) => <GradeBadge grade={p.potential} />,
    },
    { key: "was", label: "Was", hide: 2, align: "right", sort: (p) => p.ovr_before, render: (p) => <span className="num muted">{p.ovr_before}</span> },
    { key: "now", label: "Now", align: "right", sort: (p) => p.ovr_after, render: (p) => <span className="num">{p.ovr_after}</span> },
  ];
  if (withFactors) {
    columns.push({
      key: "grade",
      label: "Grade",
      title: "His potential's average gain",
      hide: 1,
      sort: (p) => p.expected,
      render: (p) => <Contribution value={p.expected} scale={6} base />,
    });
    for (const c of factorColumns) {
      const sub =
        program && c.key === "staff" ? formatMultiplier(program.staff) : program && c.key === "budget" ? formatMultiplier(program.money) : undefined;
      columns.push({
        key: c.key,
        label: c.label,
        group: c.group,
        sub,
        sort: (p) => p.factors?.points[c.key] ?? 0,
        render: (p) => factorCell(p, c.key, units, program),
      });
    }
  }
  columns.push({
    key: "gain",
    label: "Gain",
    align: "right",
    sort: gainOf,
    render: (p) => <b className={`num ${tenth(gainOf(p)) > 0 ? "good" : tenth(gainOf(p)) < 0 ? "bad" : "muted"}`}>{gainText(p)}</b>,
  });
  return columns;
}
