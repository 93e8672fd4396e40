// Where a program's players come from, over a chosen span of seasons.
import { useState } from "react";
import { api, type Id } from "../../frame/api";
import { useOpenProfile } from "../../frame/ProfileProvider";
import { Segmented } from "../../controls/Segmented";
import { Select } from "../../controls/Select";
import { useKeptLoad } from "../../frame/useKeptLoad";
import { HometownLayout, HometownSummary } from "../../hometown/HometownLayout";
import type { HometownReply } from "../../hometown/hometownTypes";
import type { HistoryViewProps } from "../historyTypes";
import { LoadBlock } from "../LoadBlock";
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
  const school = meta.programs.find((p) => p.id === program)?.school ?? "";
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
      <ProgramHometowns key={program} program={program} school={school} span={span} newestYear={meta.award_years[0]} version={version} />
    </>
  );
}

/** One program's map; another program starts afresh, a reload redraws it in place. */
function ProgramHometowns({
  program,
  school,
  span,
  newestYear,
  version,
}: {
  program: Id;
  school: string;
  span: HometownSpan;
  newestYear: number | undefined;
  version: number;
}) {
  const openProfile = useOpenProfile();
  const load = useKeptLoad(() => api.hometownMap<HometownReply>(program), `${program}:${version}`);
  return (
    <LoadBlock load={load}>
      {(data) => {
        const players = spanPlayers(data.players, span, newestYear);
        return (
          <>
            <HometownSummary data={data} players={players} />
            <HometownLayout data={data} players={players} school={school} onSelect={openProfile} showYears stateLimit={20} />
          </>
        );
      }}
    </LoadBlock>
  );
}
