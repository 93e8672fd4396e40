import type { Id } from "../frame/api";
import { classYearIndex, faceFromKey, faceKey, Portrait, schoolMark } from "./index";
import type { RosterReply } from "../frame/shell/types";

/** The portrait of one player of a `roster` reply; nothing when he is not on it. */
export function RosterPortrait({
  roster,
  id,
  size = 48,
  className,
  year,
  later,
}: {
  roster: RosterReply | null | undefined;
  id: Id;
  size?: number;
  className?: string;
  year?: string;
  /** Draws the face after the first frame, see `Portrait`. */
  later?: boolean;
}) {
  const player = roster?.players.find((p) => p.id === id);
  if (!roster || !player) return null;
  return (
    <Portrait
      face={faceFromKey(faceKey(player))}
      colors={roster.program.colors}
      mark={schoolMark(roster.program.school)}
      year={classYearIndex(year ?? player.class)}
      size={size}
      className={className}
      backdrop
      title={`${player.first_name} ${player.last_name} portrait`}
      later={later}
    />
  );
}
