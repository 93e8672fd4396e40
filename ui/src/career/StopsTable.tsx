// A coach's stops, one row per run at a program.
import { DataTable, type Column } from "../controls/DataTable";
import { EN_DASH, formatSigned } from "../format/format";
import { renameTerms } from "../format/naming";
import { ProgramLink } from "../frame/ProgramLink";
import { shortTerm } from "../standings/widgets";
import { departureLabels, formatPct } from "./careerLabels";
import type { CoachStop } from "./careerTypes";

const columns: ReadonlyArray<Column<CoachStop>> = [
  { key: "school", label: "School", main: true, floor: 14, render: (s) => <b><ProgramLink id={s.program_id}>{s.school}</ProgramLink></b> },
  { key: "years", label: "Years", render: (s) => `${s.first}${EN_DASH}${s.last ?? ""}` },
  { key: "wl", label: "W-L", align: "right", render: (s) => `${s.w}-${s.l}` },
  { key: "pct", label: "Pct", align: "right", render: (s) => formatPct(s.w, s.l) },
  { key: "ncaa", label: "Bids", title: renameTerms("NCAA Tournament appearances"), align: "right", render: (s) => s.tournaments },
  { key: "omaha", label: shortTerm(renameTerms("Omaha")), title: renameTerms("College World Series appearances"), align: "right", render: (s) => s.omaha },
  { key: "titles", label: "Titles", align: "right", render: (s) => <span className={s.titles > 0 ? "good" : undefined}>{s.titles}</span> },
  {
    key: "prestige",
    label: "Prestige",
    align: "right",
    render: (s) => {
      const change = s.prestige_end - s.prestige_start;
      return (
        <>
          {`${s.prestige_start} → ${s.prestige_end} `}
          <span className={change > 0 ? "good" : change < 0 ? "bad" : "faint"}>{formatSigned(change)}</span>
        </>
      );
    },
  },
  {
    key: "ended",
    label: "Ended",
    render: (s) =>
      s.ended === null ? (
        <span className="faint">Current</span>
      ) : (
        <span className={s.ended === "fired" ? "bad" : undefined}>{departureLabels[s.ended]}</span>
      ),
  },
];

/** Stops newest first. */
export function StopsTable({ stops }: { stops: readonly CoachStop[] }) {
  const rows = [...stops].sort((a, b) => b.first - a.first);
  return <DataTable compact columns={columns} rows={rows} rowKey={(s) => `${s.program_id}:${s.first}`} />;
}
