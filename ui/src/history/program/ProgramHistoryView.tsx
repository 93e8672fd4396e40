// The History screen's Program History view: a program select above that program's history.
import { useState } from "react";
import type { Id } from "../../frame/api";
import { Select } from "../../controls/Select";
import type { HistoryViewProps } from "../historyTypes";
import { ProgramHistoryPanel } from "./ProgramHistoryPanel";

export function ProgramHistoryView({ meta, programId, version }: HistoryViewProps) {
  const [program, setProgram] = useState<Id>(programId);
  const school = meta.programs.find((p) => p.id === program)?.school ?? "";
  return (
    <>
      <div className="toolbar">
        <Select<Id>
          label="Program"
          search
          width={240}
          value={program}
          options={meta.programs.map((p) => ({ value: p.id, label: p.school, sub: p.id === programId ? "Yours" : undefined }))}
          onChange={setProgram}
        />
      </div>
      <ProgramHistoryPanel key={program} programId={program} school={school} version={version} />
    </>
  );
}
