// The History screen's record book: single-season and career records.
import type { HistoryViewProps } from "../historyTypes";
import { RecordsPanel } from "./RecordsPanel";

export function RecordBookView({ meta, programId, conferenceId, version }: HistoryViewProps) {
  return <RecordsPanel meta={meta} programId={programId} conferenceId={conferenceId} version={version} mode="records" />;
}
