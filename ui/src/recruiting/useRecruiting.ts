// The recruiting screen's replies and its one-at-a-time command runner: the
// board, the staff's week and the roster reload together whenever the save
// changed; the card reloads with them and whenever the selection moves. Until
// the screen shows something only the whole board has, the board's read is its
// shortlist: the rows the Targets and Roster views draw from.
import { useCallback, useEffect, useRef, useState } from "react";
import { api, type Id } from "../frame/api";
import { readEarly, takeEarly } from "../frame/earlyReads";
import type { BoardRow, RecruitCard, RecruitingState, RosterPlayer } from "./types";

export interface RecruitingData {
  rows: BoardRow[] | undefined;
  /** False while `rows` is the shortlist, not the whole board. */
  whole: boolean;
  state: RecruitingState | undefined;
  roster: RosterPlayer[] | undefined;
  /** Changes whenever the replies load again; the card follows it. */
  reloadKey: string;
  busy: boolean;
  error: string | null;
  setError: (error: string | null) => void;
  reload: () => void;
  /** Runs one command with the busy flag on; its failure goes to the error line and answers null. */
  run: <T>(command: () => Promise<T>) => Promise<{ value: T } | null>;
  /** Changes board rows at once (the target toggle), until the next reload. */
  patchRows: (change: (rows: BoardRow[]) => BoardRow[]) => void;
}

const message = (failure: unknown) => (typeof failure === "string" ? failure : String(failure));

const cardKey = (id: Id, reloadKey: string) => `recruit:${id}:${reloadKey}`;

/** Starts the read of a recruit's card ahead of the screen drawing him: as he is picked, or with the board. */
export function readCardEarly(id: Id, reloadKey: string): void {
  readEarly(cardKey(id, reloadKey), () => api.recruit<RecruitCard>(id));
}

let mounts = 0;

/**
 * `firstCard` names the recruit whose card the screen will show with a board just read:
 * his card's read goes out with the board's reply, before the board is drawn.
 * `needWhole` is true once the screen shows what only the whole board has; from then on
 * the whole board is read. Before, the shortlist is read, with the rows of `shortlistAlso`.
 */
export function useRecruiting(
  programId: Id,
  week: number,
  version: number,
  firstCard: (rows: BoardRow[]) => Id | null = () => null,
  needWhole = true,
  shortlistAlso: () => Id[] = () => [],
): RecruitingData {
  const [board, setBoard] = useState<{ rows: BoardRow[]; whole: boolean }>();
  const [state, setState] = useState<RecruitingState>();
  const [roster, setRoster] = useState<RosterPlayer[]>();
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const [reloads, setReloads] = useState(0);
  const running = useRef(false);
  const mount = useRef(0);
  if (mount.current === 0) mount.current = ++mounts;
  const reloadKey = `${mount.current}:${reloads}:${version}`;
  const hasRows = useRef(false);
  const pickCard = useRef(firstCard);
  pickCard.current = firstCard;
  const also = useRef(shortlistAlso);
  also.current = shortlistAlso;
  const wholeOnce = useRef(false);
  if (needWhole) wholeOnce.current = true;
  const readWhole = wholeOnce.current;
  const reload = useCallback(() => setReloads((n) => n + 1), []);
  const withRoster = week >= 1 && week <= 5;

  useEffect(() => {
    let current = true;
    // Once a board is there, the card reads again at once with the reload itself.
    const first = !hasRows.current;
    const read = readWhole ? api.recruits<BoardRow[]>() : api.recruitShortlist<BoardRow[]>(also.current());
    read.then((r) => {
      if (!current) return;
      const id = first ? pickCard.current(r) : null;
      if (id !== null) readCardEarly(id, reloadKey);
      hasRows.current = true;
      setBoard({ rows: r, whole: readWhole });
    }, (failure: unknown) => current && setError(message(failure)));
    return () => {
      current = false;
    };
  }, [programId, reloads, version, readWhole]);

  useEffect(() => {
    let current = true;
    const fail = (failure: unknown) => current && setError(message(failure));
    api.recruitingState<RecruitingState>().then((s) => current && setState(s), fail);
    if (withRoster)
      api.roster<{ players: RosterPlayer[] }>(programId).then((r) => current && setRoster(r.players), fail);
    return () => {
      current = false;
    };
  }, [programId, withRoster, reloads, version]);

  const run = useCallback(async <T,>(command: () => Promise<T>): Promise<{ value: T } | null> => {
    if (running.current) return null;
    running.current = true;
    setBusy(true);
    setError(null);
    try {
      return { value: await command() };
    } catch (failure) {
      setError(message(failure));
      return null;
    } finally {
      running.current = false;
      setBusy(false);
    }
  }, []);

  const patchRows = useCallback(
    (change: (rows: BoardRow[]) => BoardRow[]) => setBoard((b) => (b ? { ...b, rows: change(b.rows) } : b)),
    [],
  );

  return { rows: board?.rows, whole: board?.whole ?? false, state, roster, reloadKey, busy, error, setError, reload, run, patchRows };
}

/** The card of one recruit; a reply for a recruit no longer selected is dropped, a failure hides the card. */
export function useRecruitCard(id: Id | null, reloadKey: string, onError: (error: string) => void): RecruitCard | undefined {
  const [card, setCard] = useState<RecruitCard>();
  const report = useRef(onError);
  report.current = onError;
  useEffect(() => {
    if (id === null) return;
    let current = true;
    // The first read after a load may have gone out with the board (taken once).
    takeEarly(cardKey(id, reloadKey), () => api.recruit<RecruitCard>(id)).then(
      (c) => current && setCard(c),
      (failure) => {
        if (!current) return;
        setCard(undefined);
        report.current(message(failure));
      },
    );
    return () => {
      current = false;
    };
  }, [id, reloadKey]);
  return card;
}
