// The universe list, the selected universe's detail and the working league
// built from it. The list reloads whenever the window regains the focus
// while nothing was changed here, so files edited by hand show at once.
import { useCallback, useEffect, useRef, useState } from "react";
import { api } from "../frame/api";
import { workingFrom, type Edits, type Universe, type UniverseSummary, type WorkingLeague } from "./universe";

export interface UniverseLibrary {
  list: UniverseSummary[] | null;
  selected: string;
  select: (id: string) => void;
  /** Loads the list again, selecting `id` when given. */
  reload: (id?: string) => void;
  detail: Universe | null;
  league: WorkingLeague;
  setLeague: (league: WorkingLeague) => void;
  edits: Edits;
  setEdits: (edits: Edits) => void;
  /** Rebuilds the working league from the detail and drops the edits. */
  reset: () => void;
}

const EMPTY: WorkingLeague = { conferences: [], members: [] };

export function useUniverseLibrary(options: {
  /** Whether the working league holds changes, which a reload would drop. */
  isDirty: () => boolean;
  onError: (error: unknown) => void;
  /** Called with each newly loaded detail, before it is shown. */
  onDetail: (detail: Universe) => void;
}): UniverseLibrary {
  const [list, setList] = useState<UniverseSummary[] | null>(null);
  const [selected, setSelected] = useState("builtin");
  const [detail, setDetail] = useState<Universe | null>(null);
  const [league, setLeague] = useState<WorkingLeague>(EMPTY);
  const [edits, setEdits] = useState<Edits>(new Map());

  const latest = useRef(options);
  latest.current = options;
  const listRun = useRef(0);

  const reload = useCallback((id?: string) => {
    const run = ++listRun.current;
    api.listUniverses<UniverseSummary[]>().then(
      (rows) => {
        if (run !== listRun.current) return;
        setList(rows);
        setSelected((current) => id ?? (rows.some((r) => r.id === current) ? current : "builtin"));
      },
      (error: unknown) => {
        if (run === listRun.current) latest.current.onError(error);
      },
    );
  }, []);

  useEffect(() => {
    reload();
    const onFocus = () => {
      if (!latest.current.isDirty()) reload();
    };
    window.addEventListener("focus", onFocus);
    return () => {
      listRun.current += 1;
      window.removeEventListener("focus", onFocus);
    };
  }, [reload]);

  const row = list?.find((r) => r.id === selected);
  const usable = row !== undefined && row.error === null;

  useEffect(() => {
    if (list === null) return;
    if (!usable) {
      setDetail(null);
      return;
    }
    let current = true;
    api.universeDetail<Universe>(selected).then(
      (loaded) => {
        if (!current) return;
        latest.current.onDetail(loaded);
        setDetail(loaded);
        setLeague(workingFrom(loaded));
        setEdits(new Map());
      },
      (error: unknown) => {
        if (current) latest.current.onError(error);
      },
    );
    return () => {
      current = false;
    };
  }, [selected, list, usable]);

  const reset = useCallback(() => {
    if (!detail) return;
    setLeague(workingFrom(detail));
    setEdits(new Map());
  }, [detail]);

  return { list, selected, select: setSelected, reload, detail, league, setLeague, edits, setEdits, reset };
}
