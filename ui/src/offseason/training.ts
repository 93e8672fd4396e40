// The `training` reply and the labels picks are stored under.
import type { Id } from "../frame/api";
import { isPitcher } from "../frame/api";

export interface TrainingPick {
  player_id: Id;
  /** The stored label: "Contact", "C Glove", "IQ", … */
  rating: string;
  gain: number;
}

export interface TrainingView {
  used: number;
  max: number;
  picks: TrainingPick[];
}

const HITTING = ["Contact", "Power", "Eye", "Speed", "C Glove", "IF Glove", "OF Glove", "Arm"] as const;
const PITCHING = ["Stamina", "Fastball", "Offspeed", "Control", "IQ"] as const;

/** Training labels of a position's set, by rating index. */
export function trainingLabels(position: string): readonly string[] {
  return isPitcher(position) ? PITCHING : HITTING;
}

export function picksLeft(view: TrainingView | undefined): number {
  return view ? Math.max(0, view.max - view.used) : 0;
}

export function picksByPlayer(view: TrainingView | undefined): Map<Id, TrainingPick[]> {
  const out = new Map<Id, TrainingPick[]>();
  for (const pick of view?.picks ?? []) {
    const list = out.get(pick.player_id);
    if (list) list.push(pick);
    else out.set(pick.player_id, [pick]);
  }
  return out;
}
