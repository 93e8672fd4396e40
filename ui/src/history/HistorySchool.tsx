// A program named on the history tables: a program link, the user's own highlighted.
import type { ReactNode } from "react";
import type { Id } from "../frame/api";
import { ProgramLink } from "../frame/ProgramLink";
import type { SeasonStanding } from "./historyReplies";

export function HistorySchool({ standing, programId, bold = false }: { standing: SeasonStanding | null; programId: Id; bold?: boolean }) {
  if (!standing) return <span className="faint">—</span>;
  const link = <ProgramLink id={standing.program_id}>{standing.school}</ProgramLink>;
  const shown = bold ? <b>{link}</b> : link;
  return standing.program_id === programId ? <span className="history-mine">{shown}</span> : shown;
}

/** A name over a small line of detail (a record, a finish, a school), so the cell is only as wide as the longer. */
export function TwoLines({ children, detail }: { children: ReactNode; detail: ReactNode }) {
  return (
    <span className="cell-name history-lines">
      <span>{children}</span>
      <span>{detail}</span>
    </span>
  );
}
