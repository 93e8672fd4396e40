// The recruit card's keys: S scouts, 1 to 9 pitch with that coach.
import { useEffect, useRef } from "react";
import type { Id } from "../frame/api";
import { isTypingTarget } from "../controls/DataTable";
import { coachLeft, coachOrder } from "./board";
import type { CoachLine } from "./types";

export interface RecruitingKeys {
  /** False while a dialog of the screen is open or a command runs. */
  active: boolean;
  /** Null when scouting is not allowed now. */
  onScout: (() => void) | null;
  /** The coaches who may pitch now (empty when pitching is not allowed). */
  coaches: readonly CoachLine[];
  onPitch: (coachId: Id) => void;
}

export function useRecruitingKeys(keys: RecruitingKeys): void {
  const latest = useRef(keys);
  latest.current = keys;
  useEffect(() => {
    const onKey = (event: KeyboardEvent) => {
      const { active, onScout, coaches, onPitch } = latest.current;
      if (!active || event.altKey || event.ctrlKey || event.metaKey || event.repeat) return;
      if (document.querySelector(".modal") || isTypingTarget(event.target)) return;
      if (event.key === "s" || event.key === "S") {
        if (!onScout) return;
        event.preventDefault();
        onScout();
        return;
      }
      const n = Number(event.key);
      if (!Number.isInteger(n) || n < 1 || n > 9) return;
      const coach = coachOrder(coaches)[n - 1];
      if (!coach || coachLeft(coach) === 0) return;
      event.preventDefault();
      onPitch(coach.coach_id);
    };
    document.addEventListener("keydown", onKey);
    return () => document.removeEventListener("keydown", onKey);
  }, []);
}
