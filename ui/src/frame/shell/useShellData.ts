// The replies the shell loads for itself, reloaded with every version.
import { api, type Id, type Phase } from "../api";
import { useKeptLoad } from "../useKeptLoad";
import type { ProgramRow, RosterReply, ScheduleRow, StandingGroup, StandingRow } from "./types";

export interface ShellNeeds {
  schedule: boolean;
  training: boolean;
  lineup: boolean;
  career: boolean;
}

export interface ShellData {
  roster: RosterReply | undefined;
  programs: ProgramRow[] | undefined;
  standing: StandingRow | null;
  standings: StandingGroup[] | undefined;
  /** The standings as loaded for the current version, or null while that load is under way. */
  currentStandings: StandingGroup[] | null;
  standingsError: unknown;
  schedule: ScheduleRow[];
  /** The schedule as loaded for the current version, or null while that load is under way. */
  currentSchedule: ScheduleRow[] | null;
  picksLeft: number | null;
  lineupSet: boolean;
  coachPoints: number;
  error: unknown;
  reloadRoster: () => Promise<void>;
}

export function useShellData(programId: Id, phase: Phase, version: number, needs: ShellNeeds): ShellData {
  const key = `${programId}:${version}`;
  const roster = useKeptLoad(() => api.roster<RosterReply>(programId), key, true);
  const programs = useKeptLoad(() => api.listPrograms<ProgramRow[]>(), "once", true);
  const standings = useKeptLoad(() => api.standings<StandingGroup[]>().then((rows) => ({ key, rows })), key, true);
  const schedule = useKeptLoad(
    () => api.schedule<ScheduleRow[]>(programId).then((rows) => ({ key, rows })),
    key,
    needs.schedule && phase === "regular_season",
  );
  const training = useKeptLoad(
    () => api.training<{ max: number; used: number }>(),
    key,
    needs.training && phase === "preseason",
  );
  const lineup = useKeptLoad(() => api.lineup<{ custom: boolean }>(), key, needs.lineup && phase === "preseason");
  const career = useKeptLoad(
    () => api.coachingCareer<{ coach: { points: number } }>(),
    key,
    needs.career && phase === "postseason_wrap",
  );

  const standing =
    standings.data?.rows.flatMap((group) => group.rows).find((row) => row.program_id === programId) ?? null;
  const picksLeft = training.data ? Math.max(0, training.data.max - training.data.used) : null;
  // A failed standings load only leaves the record out of the eyebrow.
  const error = [roster, programs, schedule, training, lineup, career].find((s) => s.error !== null)?.error ?? null;

  return {
    roster: roster.data,
    programs: programs.data,
    standing,
    standings: standings.data?.rows,
    currentStandings: standings.data?.key === key ? standings.data.rows : null,
    standingsError: standings.error,
    schedule: schedule.data?.rows ?? [],
    currentSchedule: schedule.data?.key === key ? schedule.data.rows : null,
    picksLeft,
    lineupSet: lineup.data?.custom === true,
    coachPoints: career.data?.coach.points ?? 0,
    error,
    reloadRoster: roster.reload,
  };
}
