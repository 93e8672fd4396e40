// The History screen's awards: the awards panel, started afresh when a newer award year arrives.
import { AwardsPanel } from "../awards/AwardsPanel";
import type { HistoryViewProps } from "./historyTypes";

export function AwardsView({ meta, programId, conferenceId, version }: HistoryViewProps) {
  return (
    <AwardsPanel
      key={meta.award_years[0] ?? "none"}
      awardYears={meta.award_years}
      conferences={meta.conferences}
      userProgramId={programId}
      conferenceId={conferenceId}
      version={version}
    />
  );
}
