// A conference's standings with the promotion and relegation zones marked at the row's start.
import type { Id } from "../frame/api";
import { DataTable } from "../controls/DataTable";
import { compactStandingsColumns } from "../standings/compactColumns";
import type { ConferenceStandings, StandingsRow } from "../standings/types";
import { zoneOf } from "./conferenceRules";

export function ConferenceTable({ block, programId }: { block: ConferenceStandings; programId: Id }) {
  const place = new Map(block.rows.map((r, i) => [r.program_id, i]));
  const rowClass = (r: StandingsRow) => {
    const zone = zoneOf(block, place.get(r.program_id) ?? 0);
    return [r.program_id === programId && "mine", zone && `zone-${zone}`].filter(Boolean).join(" ") || undefined;
  };
  return (
    <DataTable
      compact
      className="conference-table"
      columns={compactStandingsColumns(block.rows[0])}
      rows={block.rows}
      rowKey={(r) => r.program_id}
      rowClass={rowClass}
    />
  );
}
