// Around the user's program: the league's notes and the conference race.
import type { Id } from "../../frame/api";
import { DataTable, type Column } from "../../controls/DataTable";
import { ProgramLink } from "../../frame/ProgramLink";
import { SchoolMark } from "../../frame/school";
import { enterStyle } from "./WeekResults";
import { climb, raceGamesBack, raceStarted, type RaceRow, type WeekReport } from "./weekReportRules";

export function LeagueNotes({ report, at, step }: { report: WeekReport; at: number; step: number }) {
  if (report.notes.length === 0) return null;
  const span = report.from_week !== report.to_week;
  return (
    <section className="wk-section wk-in" style={enterStyle(at)}>
      <span className="eyebrow">Around the league{span && ` · Week ${report.to_week}`}</span>
      <ul className="wk-notes">
        {report.notes.map((n, i) => (
          <li key={`${n.program_id}-${n.label}-${i}`} className="wk-in" style={enterStyle(at + (i + 1) * step)}>
            <span className={n.label === "Upset" ? "wk-note-label upset" : "wk-note-label"}>{n.label}</span>
            <span className="wk-note-title">
              <SchoolMark id={n.program_id} />
              {n.title}
            </span>
          </li>
        ))}
      </ul>
    </section>
  );
}

export function ClimbMark({ before, after }: { before: number | null; after: number | null }) {
  const mark = climb(before, after);
  return mark ? <span className={`wk-climb ${mark.tone}`}>{mark.text}</span> : null;
}

export function ConferenceRace({ report, programId, at }: { report: WeekReport; programId: Id; at: number }) {
  const rows = report.race;
  if (!raceStarted(rows)) return null;
  const first = rows[0]!;
  const cut = report.berths > 0 && report.berths < rows.length ? rows[report.berths - 1] : undefined;
  const columns: ReadonlyArray<Column<RaceRow>> = [
    { key: "place", label: "", render: (r) => <span className="num faint">{r.place}</span> },
    {
      key: "school",
      label: "",
      main: true,
      floor: 14,
      render: (r) => (
        <span className="wk-race-school">
          <ProgramLink id={r.program_id}>{r.school}</ProgramLink>
        </span>
      ),
    },
    {
      key: "move",
      label: "",
      render: (r) => <ClimbMark before={r.prior} after={r.place} />,
    },
    { key: "conf", label: "Conf", align: "right", render: (r) => <span className="num">{`${r.conf_w}-${r.conf_l}`}</span> },
    { key: "gb", label: "GB", align: "right", render: (r) => <span className="num muted">{raceGamesBack(first, r)}</span> },
    { key: "all", label: "All", align: "right", render: (r) => <span className="num muted">{`${r.w}-${r.l}`}</span> },
  ];
  return (
    <section className="wk-section wk-in" style={enterStyle(at)}>
      <span className="eyebrow">{report.conference} race</span>
      <DataTable
        className="wk-race"
        compact
        columns={columns}
        rows={rows}
        rowKey={(r) => r.program_id}
        rowClass={(r) => [r.program_id === programId && "mine", r === cut && "cut-line"].filter(Boolean).join(" ") || undefined}
      />
    </section>
  );
}
