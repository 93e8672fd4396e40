// The toast that reports the user's finished game.
import type { Id } from "../frame/api";
import type { ToastInput } from "../dialogs/toasts";
import type { BoxScore } from "../season/box/boxScore";
import type { GameView } from "./gameView";

interface Side {
  program_id: Id;
  school: string;
  runs: number;
}

function toastFor(user: Side, opponent: Side, home: boolean): ToastInput {
  const won = user.runs > opponent.runs;
  return {
    title: `${won ? "W" : "L"} ${user.runs}-${opponent.runs} ${home ? "vs" : "at"} ${opponent.school}`,
    tone: won ? "good" : "bad",
  };
}

export function viewResultToast(view: GameView): ToastInput {
  const side = (k: 0 | 1): Side => ({ ...view.teams[k], runs: view.state.teams[k].runs });
  const user = view.user_side;
  return toastFor(side(user), side(user === 1 ? 0 : 1), user === 1);
}

export function boxResultToast(box: BoxScore, programId: Id): ToastInput {
  const home = box.teams[1].program_id === programId;
  return toastFor(box.teams[home ? 1 : 0], box.teams[home ? 0 : 1], home);
}
