// The `game_preview` reply and the texts the preview builds from it.
import type { Id } from "../../frame/api";

export interface StarterLine {
  player_id: Id;
  first_name: string;
  last_name: string;
  hometown: string;
  home_state: string;
  class: string;
  throws: string;
  w: number;
  l: number;
  outs: number;
  er: number;
}

export interface PreviewHitter {
  player_id: Id;
  name: string;
  position: string;
  bats: string;
  pa: number;
  avg: number;
  ops: number;
  hr: number;
}

export interface PreviewTeam {
  program_id: Id;
  school: string;
  w: number;
  l: number;
  conf_w: number;
  conf_l: number;
  rpi_rank: number | null;
  last10: [number, number];
  streak: number;
  starter: StarterLine;
  units: [number, number, number, number];
  lineup: PreviewHitter[];
}

export interface Meeting {
  game_id: Id;
  week: number;
  weekday: string;
  stage: string;
  home_id: Id;
  home_runs: number;
  away_runs: number;
}

export interface GamePreview {
  id: Id;
  week: number;
  weekday: string;
  stage: string;
  conference: boolean;
  rival: boolean;
  teams: [PreviewTeam, PreviewTeam];
  home_win: number;
  meetings: Meeting[];
}

/** The head line of this season's meetings, counted for the preview's two teams. */
export function seriesLine(meetings: readonly Meeting[], away: PreviewTeam, home: PreviewTeam): string {
  let homeWins = 0;
  for (const m of meetings) {
    const homeWon = m.home_runs > m.away_runs;
    if ((m.home_id === home.program_id && homeWon) || (m.home_id === away.program_id && !homeWon)) homeWins += 1;
  }
  const awayWins = meetings.length - homeWins;
  if (homeWins === awayWins) return `Series tied ${homeWins}-${awayWins}`;
  const [leader, lead, trail] = homeWins > awayWins ? [home, homeWins, awayWins] : [away, awayWins, homeWins];
  return `${leader.school} leads ${lead}-${trail}`;
}

/** Three decimals without the leading zero; 1 or more keeps its integer digit. */
export function threeDecimals(v: number): string {
  return v.toFixed(3).replace(/^0\./, ".");
}

export function streakText(streak: number): string {
  if (streak === 0) return "";
  return streak > 0 ? `W${streak}` : `L${-streak}`;
}
