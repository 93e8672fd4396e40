// The page of one program, the user's or another: its view selector leads to the
// overview, roster, stats, schedule, rivalries and history of that program.
import { useCallback, useState, type ReactNode } from "react";
import { api, type Id } from "../frame/api";
import { Button } from "../controls/Button";
import { Empty, Skeleton } from "../frame/feedback";
import { FrameBody, Page, PageHeader } from "../frame/layout";
import { Segmented } from "../controls/Segmented";
import type { RosterReply, ShellScreenProps } from "../frame/shell/types";
import { useKeptLoad } from "../frame/useKeptLoad";
import { ProgramHistoryPanel } from "../history/program/ProgramHistoryPanel";
import { LoadBlock } from "../history/LoadBlock";
import { useScheduleTable } from "../season/schedule/scheduleTable";
import { OverviewView, RosterView, StatsView, useProgramSchedule } from "./programViews";
import { RivalryPanel } from "./rivalries/RivalryPanel";
import { RivalsTable } from "./rivalries/RivalsTable";
import "./program.css";

export type ProgramView = "overview" | "roster" | "stats" | "schedule" | "rivalries" | "history";

const VIEWS: ReadonlyArray<{ value: ProgramView; label: string }> = [
  { value: "overview", label: "Overview" },
  { value: "roster", label: "Roster" },
  { value: "stats", label: "Stats" },
  { value: "schedule", label: "Schedule" },
  { value: "rivalries", label: "Rivalries" },
  { value: "history", label: "Program History" },
];

type PageProps = Pick<ShellScreenProps, "actions" | "version" | "onBack"> & { programId: Id };

/** The selected rival belongs to one program and one change counter; either changing empties it. */
export function useRivalSelection(programId: Id, version: number): [Id | null, (id: Id) => void] {
  const scope = `${programId}:${version}`;
  const [picked, setPicked] = useState<{ scope: string; id: Id } | null>(null);
  const select = useCallback((id: Id) => setPicked({ scope, id }), [scope]);
  return [picked !== null && picked.scope === scope ? picked.id : null, select];
}

function ProgramBody({ programId, version, actions, onBack }: PageProps) {
  const [view, setView] = useState<ProgramView>("overview");
  const [rival, setRival] = useRivalSelection(programId, version);
  const roster = useKeptLoad(() => api.roster<RosterReply>(programId), `${programId}:${version}`);
  const schedule = useProgramSchedule(programId, version);
  const scheduleView = useScheduleTable(programId, schedule.data);
  const program = roster.data?.program;

  let main: ReactNode;
  let detail: ReactNode = undefined;
  switch (view) {
    case "overview":
      main = <LoadBlock load={roster}>{(r) => <OverviewView roster={r} schedule={schedule.data} />}</LoadBlock>;
      break;
    case "roster":
      main = <LoadBlock load={roster}>{(r) => <RosterView roster={r} />}</LoadBlock>;
      break;
    case "stats":
      main = <StatsView programId={programId} version={version} />;
      break;
    case "schedule":
      main = <LoadBlock load={schedule}>{(rows) => (rows.length === 0 ? <Empty title="No games scheduled" /> : scheduleView.table)}</LoadBlock>;
      detail = scheduleView.detail;
      break;
    case "rivalries":
      main = <RivalsTable programId={programId} version={version} selected={rival} onSelect={setRival} />;
      detail = <RivalryPanel programId={programId} version={version} selected={rival} />;
      break;
    case "history":
      main = program ? <ProgramHistoryPanel programId={programId} school={program.school} version={version} /> : <Skeleton />;
      break;
  }

  const eyebrow = program ? [program.nickname, program.conference].filter(Boolean).join(" · ") : undefined;
  return (
    <FrameBody school={program?.colors} detail={detail}>
      <Page className="program-page">
        <PageHeader eyebrow={eyebrow} title={program?.school ?? "Program"} school={program?.colors}>
          <Button onClick={onBack}>Back</Button>
          {actions}
        </PageHeader>
        <div className="toolbar">
          <Segmented<ProgramView> label="Program view" value={view} onChange={setView} options={VIEWS} />
        </div>
        {main}
      </Page>
    </FrameBody>
  );
}

/** Another program's page: the shell's target program. */
export function ProgramScreen(props: ShellScreenProps) {
  const id = props.programTarget ?? props.programId;
  return <ProgramBody key={id} programId={id} version={props.version} actions={props.actions} onBack={props.onBack} />;
}

/** The user's own program's page. */
export function MyProgramScreen(props: ShellScreenProps) {
  return (
    <ProgramBody key={props.programId} programId={props.programId} version={props.version} actions={props.actions} onBack={props.onBack} />
  );
}

