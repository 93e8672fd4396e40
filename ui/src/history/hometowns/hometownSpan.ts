// Which of a program's players a hometown span keeps.
import type { HometownPlayer } from "../../hometown/hometownTypes";

export type HometownSpan = "all" | "10" | "5" | "now";

/** `newestYear` is the newest award year; with none, every span but the roster keeps everybody. */
export function spanPlayers(players: readonly HometownPlayer[], span: HometownSpan, newestYear: number | undefined): HometownPlayer[] {
  if (span === "now") return players.filter((p) => p.current);
  if (span === "all" || newestYear === undefined) return [...players];
  const from = newestYear - Number(span) + 1;
  return players.filter((p) => p.current || (p.last_year !== null && p.last_year >= from));
}
