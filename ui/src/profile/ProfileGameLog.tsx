// The profile's game log of the current season, one week (or postseason stage) at a time.
import { useState } from "react";
import { isPitcher } from "../frame/api";
import { Button } from "../controls/Button";
import { DataTable, type Column } from "../controls/DataTable";
import { formatInnings } from "../format/format";
import { Icon } from "../controls/Icon";
import { Section } from "../frame/layout";
import { renamingView, stageLabels } from "../format/naming";
import { ProgramLink } from "../frame/ProgramLink";
import type { GameLogBatting, GameLogEntry, GameLogPitching } from "./profileTypes";

const stageShort = renamingView({ conference: "CT", regional: "Reg", super: "Sup", cws: "CWS", final: "Fin" });

export interface WeekGroup {
  key: string;
  short: string;
  long: string;
  games: GameLogEntry[];
  wins: number;
  losses: number;
}

/** Consecutive games of one week (regular season) or one stage form a group. */
export function weekGroups(games: readonly GameLogEntry[]): WeekGroup[] {
  const groups: WeekGroup[] = [];
  for (const game of games) {
    const regular = game.stage === "regular";
    const key = regular ? `w${game.week}` : game.stage;
    let group = groups[groups.length - 1];
    if (!group || group.key !== key) {
      const stage = game.stage as keyof typeof stageShort;
      group = {
        key,
        short: regular ? String(game.week) : (stageShort[stage] ?? game.stage),
        long: regular ? `Week ${game.week}` : ((stageLabels as Record<string, string>)[game.stage] ?? game.stage),
        games: [],
        wins: 0,
        losses: 0,
      };
      groups.push(group);
    }
    group.games.push(game);
    if (game.runs_for > game.runs_against) group.wins += 1;
    else group.losses += 1;
  }
  return groups;
}

/** "6.2 IP, 3 ER, 7 SO, 2 BB" or "5-for-12, 1 HR, 4 RBI"; empty without a line of the kind. */
export function groupSummary(group: WeekGroup, pitcher: boolean): string {
  if (pitcher) {
    const lines = group.games.map((g) => g.pitching).filter((p): p is GameLogPitching => p !== null);
    if (lines.length === 0) return "";
    const sum = (f: (p: GameLogPitching) => number) => lines.reduce((s, p) => s + f(p), 0);
    return `${formatInnings(sum((p) => p.outs))} IP, ${sum((p) => p.er)} ER, ${sum((p) => p.so)} SO, ${sum((p) => p.bb)} BB`;
  }
  const lines = group.games.map((g) => g.batting).filter((b): b is GameLogBatting => b !== null);
  if (lines.length === 0) return "";
  const sum = (f: (b: GameLogBatting) => number) => lines.reduce((s, b) => s + f(b), 0);
  const parts = [`${sum((b) => b.h)}-for-${sum((b) => b.ab)}`];
  for (const [value, label] of [
    [sum((b) => b.hr), "HR"],
    [sum((b) => b.rbi), "RBI"],
    [sum((b) => b.bb), "BB"],
    [sum((b) => b.sb), "SB"],
  ] as const) {
    if (value !== 0) parts.push(`${value} ${label}`);
  }
  return parts.join(", ");
}

function cell<L>(line: (g: GameLogEntry) => L | null, key: string, value: (l: L) => string | number): Column<GameLogEntry> {
  return {
    key,
    label: key,
    align: "right",
    render: (g) => {
      const l = line(g);
      return l === null ? "" : <span className="num">{value(l)}</span>;
    },
  };
}

const head: Column<GameLogEntry>[] = [
  { key: "day", label: "Day", render: (g) => <span className="muted">{g.weekday}</span> },
  {
    key: "opp",
    label: "Opponent",
    main: true,
    // "vs" or "at" and the school's swatch share the cell.
    floor: 16,
    render: (g) => (
      <>
        {g.home ? "vs" : "at"} <ProgramLink id={g.opponent_id}>{g.opponent}</ProgramLink>
      </>
    ),
  },
  {
    key: "result",
    label: "Result",
    render: (g) => {
      const won = g.runs_for > g.runs_against;
      return (
        <span className={won ? "num good" : "num bad"}>
          {won ? "W" : "L"} {g.runs_for}-{g.runs_against}
        </span>
      );
    },
  },
];

const bat = (g: GameLogEntry) => g.batting;
const pitch = (g: GameLogEntry) => g.pitching;

const hitterColumns: Column<GameLogEntry>[] = [
  ...head,
  { key: "pos", label: "Pos", render: (g) => g.batting?.position ?? "" },
  ...(
    [
      ["AB", (b) => b.ab],
      ["R", (b) => b.r],
      ["H", (b) => b.h],
      ["2B", (b) => b.doubles],
      ["3B", (b) => b.triples],
      ["HR", (b) => b.hr],
      ["RBI", (b) => b.rbi],
      ["BB", (b) => b.bb],
      ["SO", (b) => b.so],
      ["SB", (b) => b.sb],
    ] as ReadonlyArray<[string, (b: GameLogBatting) => number]>
  ).map(([key, value]) => cell(bat, key, value)),
];

const pitcherColumns: Column<GameLogEntry>[] = [
  ...head,
  { key: "role", label: "Role", render: (g) => (g.pitching ? (g.pitching.started ? "Start" : "Relief") : "") },
  { key: "dec", label: "Dec", render: (g) => g.pitching?.decision ?? "" },
  cell(pitch, "IP", (p) => formatInnings(p.outs)),
  ...(
    [
      ["H", (p) => p.h],
      ["R", (p) => p.r],
      ["ER", (p) => p.er],
      ["BB", (p) => p.bb],
      ["SO", (p) => p.so],
      ["HR", (p) => p.hr],
    ] as ReadonlyArray<[string, (p: GameLogPitching) => number]>
  ).map(([key, value]) => cell(pitch, key, value)),
  { ...cell(pitch, "PC", (p) => p.pitches), title: "Pitches" },
];

export function ProfileGameLog({ games, position }: { games: readonly GameLogEntry[]; position: string }) {
  const groups = weekGroups(games);
  const [chosen, setChosen] = useState<string | null>(null);
  if (groups.length === 0) return null;
  const index = Math.max(0, chosen === null ? groups.length - 1 : groups.findIndex((g) => g.key === chosen));
  const group = groups[index] ?? groups[groups.length - 1];
  const pitcher = isPitcher(position);
  const summary = groupSummary(group, pitcher);
  return (
    <Section label="Game log" count={games.length}>
      <div className="gamelog-weeks">
        <Button size="sm" aria-label="Previous week" disabled={index === 0} onClick={() => setChosen(groups[index - 1].key)}>
          <Icon name="left" />
        </Button>
        <div className="gamelog-week-list">
          {groups.map((g) => {
            const tone = g.wins > g.losses ? "good" : g.losses > g.wins ? "bad" : "";
            return (
              <button
                key={g.key}
                type="button"
                className={g.key === group.key ? "gamelog-week on" : "gamelog-week"}
                aria-pressed={g.key === group.key}
                title={`${g.long}: ${g.wins}-${g.losses}`}
                onClick={() => setChosen(g.key)}
              >
                <b>{g.short}</b>
                <span className={`num ${tone}`}>
                  {g.wins}-{g.losses}
                </span>
              </button>
            );
          })}
        </div>
        <Button
          size="sm"
          aria-label="Next week"
          disabled={index === groups.length - 1}
          onClick={() => setChosen(groups[index + 1].key)}
        >
          <Icon name="right" />
        </Button>
      </div>
      <div className="gamelog-head">
        <b>{group.long}</b>
        {summary && <span className="muted">{summary}</span>}
      </div>
      <DataTable
        compact
        columns={pitcher ? pitcherColumns : hitterColumns}
        rows={group.games}
        rowKey={(g) => g.game_id}
      />
    </Section>
  );
}
