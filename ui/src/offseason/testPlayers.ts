// Tests only: small rosters and shell properties for the offseason screens.
import type { RosterPlayer, RosterReply, ShellScreenProps } from "../frame/shell/types";

let nextId = 100;

export function player(position: string, extra: Partial<RosterPlayer> = {}): RosterPlayer {
  const pitcher = position === "SP" || position === "RP";
  const id = extra.id ?? nextId++;
  return {
    id,
    first_name: "Player",
    last_name: `No${id}`,
    position,
    class: "SO",
    bats: "R",
    throws: "R",
    hometown: "Mobile",
    home_state: "AL",
    potential: "B",
    ovr: 50,
    ratings: pitcher ? [50, 50, 50, 50, 50] : [50, 50, 50, 50, 50, 50, 50, 50],
    ...extra,
  };
}

export function rosterOf(players: RosterPlayer[]): RosterReply {
  return {
    program: {
      id: 7,
      school: "Tulane",
      nickname: "Green Wave",
      conference: "AAC",
      prestige: 60,
      colors: { primary: "#006747", secondary: "#418fde" },
    },
    players,
  };
}

export function shellProps(extra: Partial<ShellScreenProps> = {}): ShellScreenProps {
  return {
    eyebrow: "2027 · Preseason",
    actions: null,
    version: 0,
    programId: 7,
    roster: undefined,
    onChange: () => {},
    onBusyChange: () => {},
    onBudgetDirty: () => {},
    onRevealed: () => {},
    ...extra,
  } as ShellScreenProps;
}
