import { useEffect, useRef, useState } from "react";
import { api } from "../frame/api";
import type { ConferenceStandings, OddsRow } from "./types";

export interface StandingsData {
  standings: ConferenceStandings[] | undefined;
  /** Undefined until loaded; null outside the preseason and regular season. */
  odds: OddsRow[] | null | undefined;
  /** The odds call's failure, or null. */
  oddsError: unknown;
  error: unknown;
}

/**
 * Loads the standings and their odds on every change of `version`.
 * `clear` drops the shown standings at the start of a reload. `held` is the standings
 * reply the shell already has for this version, or null: it is taken instead of asking again.
 */
export function useStandings(version: number, clear = false, held: readonly ConferenceStandings[] | null = null): StandingsData {
  const [standings, setStandings] = useState<ConferenceStandings[] | undefined>(() => (held ?? undefined) as ConferenceStandings[] | undefined);
  const [odds, setOdds] = useState<OddsRow[] | null | undefined>(undefined);
  const [oddsError, setOddsError] = useState<unknown>(null);
  const [error, setError] = useState<unknown>(null);
  const heldNow = useRef(held);
  heldNow.current = held;
  useEffect(() => {
    let current = true;
    setError(null);
    const shell = heldNow.current;
    if (clear && !shell) setStandings(undefined);
    // Both leave at once; the odds are taken only once the standings are in.
    const oddsReply = api.standingsOdds<OddsRow[] | null>();
    oddsReply.catch(() => {});
    const reply = shell ? Promise.resolve(shell as ConferenceStandings[]) : api.standings<ConferenceStandings[]>();
    reply.then(
      (reply) => {
        if (!current) return;
        setStandings(reply);
        oddsReply.then(
          (o) => {
            if (!current) return;
            setOdds(o);
            setOddsError(null);
          },
          (failure: unknown) => {
            if (!current) return;
            setOddsError(failure ?? "failed");
          },
        );
      },
      (failure: unknown) => {
        if (current) setError(failure ?? "failed");
      },
    );
    return () => {
      current = false;
    };
  }, [version, clear]);
  return { standings, odds, oddsError, error };
}
