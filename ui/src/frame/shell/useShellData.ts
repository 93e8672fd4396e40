// The replies the shell loads for itself, reloaded with every version.
import { useCallback, useEffect, useRef, useState } from "react";
import { api, type Id, type Phase } from "../api";
import type { ProgramRow, RosterReply, ScheduleRow, StandingGroup, StandingRow } from "./types";

interface Slot<T> {
  data: T | undefined;
  error: unknown;
}

/**
 * Loads while `enabled`, again whenever `key` changes. The last data stays
 * shown during a reload; a reply overtaken by a newer load is dropped.
 */
function useSlot<T>(loader: () => Promise<T>, key: string, enabled: boolean): Slot<T> & { reload: () => Promise<void> } {
  const [slot, setSlot] = useState<Slot<T>>({ data: undefined, error: null });
  const latest = useRef(loader);
  latest.current = loader;
  const ticket = useRef(0);

  const reload = useCallback(() => {
    const mine = ++ticket.current;
    return latest.current().then(
      (data) => {
        if (mine === ticket.current) setSlot({ data, error: null });
      },
      (error: unknown) => {
        if (mine === ticket.current) setSlot((old) => ({ data: old.data, error: error ?? "failed" }));
      },
    );
  }, []);

  useEffect(() => {
    if (!enabled) {
      ticket.current++;
      setSlot({ data: undefined, error: null });
      return;
    }
    reload();
    return () => {
      ticket.current++;
    };
  }, [key, enabled, reload]);

  return { ...slot, reload };
}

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
  schedule: ScheduleRow[];
  picksLeft: number | null;
  lineupSet: boolean;
  coachPoints: number;
  error: unknown;
  reloadRoster: () => Promise<void>;
}

export function useShellData(programId: Id, phase: Phase, version: number, needs: ShellNeeds): ShellData {
  const key = `${programId}:${version}`;
  const roster = useSlot(() => api.roster<RosterReply>(programId), key, true);
  const programs = useSlot(() => api.listPrograms<ProgramRow[]>(), "once", true);
  const standings = useSlot(() => api.standings<StandingGroup[]>(), key, true);
  const schedule = useSlot(
    () => api.schedule<ScheduleRow[]>(programId),
    key,
    needs.schedule && phase === "regular_season",
  );
  const training = useSlot(
    () => api.training<{ max: number; used: number }>(),
    key,
    needs.training && phase === "preseason",
  );
  const lineup = useSlot(() => api.lineup<{ custom: boolean }>(), key, needs.lineup && phase === "preseason");
  const career = useSlot(
    () => api.coachingCareer<{ coach: { points: number } }>(),
    key,
    needs.career && phase === "postseason_wrap",
  );

  const standing =
    standings.data?.flatMap((group) => group.rows).find((row) => row.program_id === programId) ?? null;
  const picksLeft = training.data ? Math.max(0, training.data.max - training.data.used) : null;
  // A failed standings load only leaves the record out of the eyebrow.
  const error = [roster, programs, schedule, training, lineup, career].find((s) => s.error !== null)?.error ?? null;

  return {
    roster: roster.data,
    programs: programs.data,
    standing,
    schedule: schedule.data ?? [],
    picksLeft,
    lineupSet: lineup.data?.custom === true,
    coachPoints: career.data?.coach.points ?? 0,
    error,
    reloadRoster: roster.reload,
  };
}
