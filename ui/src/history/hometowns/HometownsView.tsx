// Where a program's players come from, over a chosen span of seasons.
import { useState } from "react";
import { api, type Id } from "../../frame/api";
import { LoadState } from "../../frame/feedback";
import { useOpenProfile } from "../../frame/ProfileProvider";
import { Segmented } from "../../frame/Segmented";
import { Select } from "../../frame/Select";
import { useLoad } from "../../frame/useLoad";
import { HometownLayout, HometownSummary } from "../../hometown/HometownLayout";
import type { HometownReply } from "../../hometown/hometownTypes";
import type { HistoryViewProps } from "../historyTypes";
import { spanPlayers, type HometownSpan } from "./hometownSpan";

const SPANS: ReadonlyArray<{ value: HometownSpan; label: string }> = [
  { value: "all", label: "All-Time" },
  { value: "10", label: "Last 10" },
  { value: "5", label: "Last 5" },
  { value: "now", label: "Roster" },
];

export function HometownsView({ meta, programId, version }: HistoryViewProps) {
  const [program, setProgram] = useState<Id>(programId);
  const [span, setSpan] = useState<HometownSpan>("all");
  const openProfile = useOpenProfile();
  const loaded = useLoad(() => api.hometownMap<HometownReply>(program), `${program}:${version}`);
  const school = meta.programs.find((p) => p.id === program)?.school ?? "";
  const players = loaded.data ? spanPlayers(loaded.data.players, span, meta.award_years[0]) : [];
  return (
    <>
      <div className="toolbar">
        <Select<Id>
          label="Program"
          width={240}
          search
          value={program}
          options={meta.programs.map((p) => ({ value: p.id, label: p.school, sub: p.id === programId ? "Yours" : undefined }))}
          onChange={setProgram}
        />
        <Segmented<HometownSpan> label="Span" size="sm" value={span} onChange={setSpan} options={SPANS} />
      </div>
      {!loaded.data ? (
        <LoadState error={loaded.error} retry={loaded.retry} />
      ) : (
        <>
          <HometownSummary data={loaded.data} players={players} />
          <HometownLayout data={loaded.data} players={players} school={school} onSelect={openProfile} showYears stateLimit={20} />
        </>
      )}
    </>
  );
}
