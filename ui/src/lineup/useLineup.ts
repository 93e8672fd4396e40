// The lineup view, the working card and the calls that change them.
import { useCallback, useEffect, useMemo, useRef, useState } from "react";
import { api } from "../frame/api";
import { useToast } from "../dialogs/toasts";
import { useUnsavedEdits } from "../frame/unsavedEdits";
import { cardKey, type Card, type DepthEntry, type LineupView } from "./lineupCard";

export type Tab = "hitting" | "depth" | "pitching";

export interface Lineup {
  view: LineupView | null;
  card: Card | null;
  dirty: boolean;
  error: unknown;
  busy: boolean;
  staffDepth: DepthEntry[] | null;
  edit: (next: Card | null) => void;
  undo: () => void;
  /** Stores the working card; resolves true once it is stored. */
  save: () => Promise<boolean>;
  buildOrder: () => void;
  buildStaff: () => void;
  buildDepth: () => void;
}

export function useLineup(version: number, tab: Tab): Lineup {
  const [view, setView] = useState<LineupView | null>(null);
  const [card, setCard] = useState<Card | null>(null);
  const [error, setError] = useState<unknown>(null);
  const [busy, setBusy] = useState(false);
  const [staffDepth, setStaffDepth] = useState<DepthEntry[] | null>(null);
  const toast = useToast();
  const cardRef = useRef(card);
  cardRef.current = card;

  useEffect(() => {
    let current = true;
    api.lineup<LineupView>().then(
      (v) => {
        if (!current) return;
        setView(v);
        setCard(v.card);
      },
      (failure: unknown) => {
        if (current) setError(failure);
      },
    );
    return () => {
      current = false;
    };
  }, [version]);

  // The staff's depth chart for the order being edited, while the depth tab is open.
  const orderKey = card ? JSON.stringify(card.order) : null;
  useEffect(() => {
    if (tab !== "depth" || !card) return;
    let current = true;
    api.autoDepth<DepthEntry[]>(card.order).then(
      (depth) => {
        if (current) setStaffDepth(depth);
      },
      () => {
        if (current) setStaffDepth(null);
      },
    );
    return () => {
      current = false;
    };
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [tab, orderKey]);

  const run = useCallback(<T,>(call: () => Promise<T>, done: (value: T) => void): Promise<boolean> => {
    setBusy(true);
    setError(null);
    return call().then(
      (value) => {
        setBusy(false);
        done(value);
        return true;
      },
      (failure: unknown) => {
        setBusy(false);
        setError(failure);
        return false;
      },
    );
  }, []);

  const dirty = useMemo(() => (view && card ? cardKey(card) !== cardKey(view.card) : false), [view, card]);

  const save = () => {
    const working = cardRef.current;
    if (!working) return Promise.resolve(false);
    return run(
      () => api.saveLineup<LineupView>(working),
      (v) => {
        setView(v);
        setCard(v.card);
        toast({ title: "Lineup saved", tone: "good", kind: "result" });
      },
    );
  };
  useUnsavedEdits(dirty, save);

  return {
    view,
    card,
    dirty,
    error,
    busy,
    staffDepth,
    edit: (next) => {
      if (next) setCard(next);
    },
    undo: () => {
      if (view) setCard(view.card);
    },
    save,
    buildOrder: () =>
      run(
        () => api.lineup<LineupView>(),
        (v) => setCard((c) => (c ? { ...c, order: v.auto.order, depth: v.auto.depth } : c)),
      ),
    buildStaff: () =>
      run(
        () => api.lineup<LineupView>(),
        (v) => setCard((c) => (c ? { ...c, rotation: v.auto.rotation, closer: v.auto.closer, setup: v.auto.setup } : c)),
      ),
    buildDepth: () => {
      const working = cardRef.current;
      if (!working) return;
      run(
        () => api.autoDepth<DepthEntry[]>(working.order),
        (depth) => {
          setStaffDepth(depth);
          setCard((c) => (c ? { ...c, depth } : c));
        },
      );
    },
  };
}
