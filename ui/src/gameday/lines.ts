// The short lines the Game Day faces print for players.
import { formatInnings, formatPer27, formatRate } from "../format/format";
import type { GameBattingLine, GamePitchingLine, SeasonBatting, SeasonPitching } from "./gameView";

function counted(n: number, label: string): string | null {
  if (n <= 0) return null;
  return n === 1 ? label : `${n} ${label}`;
}

/** "2-for-3, 2B, RBI": empty before his first plate appearance. */
export function dayLine(line: GameBattingLine | undefined): string {
  if (!line || line.pa === 0) return "";
  const extras = [
    counted(line.doubles, "2B"),
    counted(line.triples, "3B"),
    counted(line.hr, "HR"),
    counted(line.rbi, "RBI"),
    counted(line.bb, "BB"),
    counted(line.so, "K"),
    counted(line.sb, "SB"),
  ].filter((part): part is string => part !== null);
  return [`${line.h}-for-${line.ab}`, ...extras].join(", ");
}

export function seasonBattingLine(line: SeasonBatting | null): string {
  if (!line || line.ab === 0) return "No at bats this season";
  return `${formatRate(line.h, line.ab)} · ${line.hr} HR · ${line.rbi} RBI`;
}

export function seasonEra(line: SeasonPitching | null): string {
  return line ? formatPer27(line.er, line.outs) : "---";
}

export function seasonPitchingLine(line: SeasonPitching | null): string {
  if (!line || line.outs === 0) return "No innings this season";
  return `${seasonEra(line)} ERA · ${formatInnings(line.outs)} IP · ${line.so} K`;
}

export function pitcherDayLine(line: GamePitchingLine | undefined): string {
  const l = line ?? { outs: 0, h: 0, r: 0, bb: 0, so: 0 };
  return `${formatInnings(l.outs)} IP, ${l.h} H, ${l.r} R, ${l.bb} BB, ${l.so} K`;
}
