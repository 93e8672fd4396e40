// The school and conference columns the history tables share.
import type { Id } from "../frame/api";
import { ConferenceLink } from "../frame/ConferenceLink";
import type { Column } from "../controls/DataTable";
import { ProgramLink } from "../frame/ProgramLink";

/** The program's name in bold, as a program link; sorts by name. */
export function schoolColumn<T extends { program_id: Id; school: string }>(): Column<T> {
  return {
    key: "school",
    label: "School",
    sort: (r) => r.school,
    render: (r) => (
      <b>
        <ProgramLink id={r.program_id}>{r.school}</ProgramLink>
      </b>
    ),
  };
}

/** The conference as a muted conference link; sorts by its abbreviation. */
export function conferenceColumn<T extends { conference: string }>(label: string): Column<T> {
  return {
    key: "conf",
    label,
    sort: (r) => r.conference,
    render: (r) => (
      <span className="muted">
        <ConferenceLink conference={r.conference} />
      </span>
    ),
  };
}
