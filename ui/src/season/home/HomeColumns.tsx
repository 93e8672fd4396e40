// The Home screen's two columns: last game, recent results and leaders on the
// left; the conference slice, the RPI list and the week's notes on the right.
import { useState } from "react";
import type { Id } from "../../frame/api";
import { Button } from "../../controls/Button";
import { ConferenceLink } from "../../frame/ConferenceLink";
import { Skeleton } from "../../frame/feedback";
import { Section } from "../../frame/layout";
import { PlayerLink } from "../../frame/ProfileProvider";
import { ProgramLink } from "../../frame/ProgramLink";
import { RosterPortrait } from "../../portrait/RosterPortrait";
import type { RosterReply } from "../../frame/shell/types";
import { Segmented } from "../../controls/Segmented";
import type { ScheduleRow, StandingGroup } from "../../frame/shell/types";
import type { BoxScore } from "../box/boxScore";
import { LineScoreTable } from "../box/LineScore";
import {
  conferenceSlice,
  fallers,
  formatLeader,
  gameLabel,
  gamesBack,
  leaderTiles,
  moveText,
  pitcherOf,
  risers,
  rpiTop,
  starOf,
  won,
  type LeaderCategory,
  type RpiMove,
} from "./homeData";

function PlayerTile({ roster, id, name, label, line }: { roster: RosterReply | undefined; id: Id; name: string; label: string; line: string }) {
  return (
    <div className="stat home-player">
      <RosterPortrait roster={roster} id={id} size={44} later />
      <div className="home-player-text">
        <span className="label">{label}</span>
        <PlayerLink id={id}>{name}</PlayerLink>
        <span className="sub">{line}</span>
      </div>
    </div>
  );
}

export function LastGame({
  game,
  box,
  programId,
  roster,
  onBox,
}: {
  game: ScheduleRow;
  box: BoxScore | undefined;
  programId: Id;
  roster: RosterReply | undefined;
  onBox: () => void;
}) {
  const ours = box?.teams.find((t) => t.program_id === programId);
  const star = ours ? starOf(ours.batting) : null;
  const pitcher = ours ? pitcherOf(ours.pitching) : null;
  return (
    <Section label={`Last game · ${gameLabel(game)} · Final`} actions={<Button size="sm" onClick={onBox}>Box score</Button>}>
      {!box ? (
        <Skeleton rows={3} />
      ) : (
        <>
          <LineScoreTable box={box} className="home-linescore" />
          <div className="tiles home-pair">
            {star && <PlayerTile roster={roster} id={star.line.player_id} name={star.line.name} label="Star" line={star.text} />}
            {pitcher && <PlayerTile roster={roster} id={pitcher.line.player_id} name={pitcher.line.name} label={pitcher.label} line={pitcher.text} />}
          </div>
        </>
      )}
    </Section>
  );
}

export function Recent({ played, open, onToggle }: { played: ScheduleRow[]; open: Id | null; onToggle: (id: Id) => void }) {
  const last = played.slice(-5).reverse();
  return (
    <Section label="Recent">
      <div className="tiles home-results">
        {last.map((g) => (
          <button
            key={g.id}
            type="button"
            className={`stat home-result ${won(g) ? "win" : "loss"}`}
            aria-pressed={open === g.id}
            onClick={() => onToggle(g.id)}
          >
            <span className="label" title={gameLabel(g)}>
              {gameLabel(g)}
            </span>
            <span className="home-result-opp">
              {g.home ? "vs" : "at"} {g.opponent}
            </span>
            <span className={`value num ${won(g) ? "good" : "bad"}`}>
              {won(g) ? "W" : "L"} {g.runs_for}-{g.runs_against}
            </span>
          </button>
        ))}
      </div>
    </Section>
  );
}

export function TeamLeaders({ reply, roster }: { reply: { batting: LeaderCategory[]; pitching: LeaderCategory[] }; roster: RosterReply | undefined }) {
  const tiles = leaderTiles(reply);
  if (tiles.length === 0) return null;
  return (
    <Section label="Team leaders">
      <div className="tiles home-leaders">
        {tiles.map((c, i) => (
          <PlayerTile
            key={`${c.stat}-${i}`}
            roster={roster}
            id={c.rows[0].player_id}
            name={c.rows[0].name}
            label={c.stat}
            line={formatLeader(c.format, c.rows[0].value)}
          />
        ))}
      </div>
    </Section>
  );
}

export function ConferencePanel({ group, programId }: { group: StandingGroup; programId: Id }) {
  const leader = group.rows[0];
  const rows = conferenceSlice(group.rows, programId);
  return (
    <Section label={group.name} actions={<ConferenceLink conference={group.abbrev}>Conference page</ConferenceLink>}>
      <ol className="standings-list home-standings">
        <li className="home-standings-head faint">
          <span />
          <span />
          <span className="num">Conf</span>
          <span className="num">GB</span>
          <span className="num">All</span>
        </li>
        {rows.map((row, i) =>
          row === null ? (
            <li key={`gap-${i}`} className="home-gap faint">
              ···
            </li>
          ) : (
            <li key={row.program_id} className={row.program_id === programId ? "mine" : undefined}>
              <span className="num faint">{group.rows.indexOf(row) + 1}</span>
              <ProgramLink id={row.program_id}>{row.school}</ProgramLink>
              <span className="num">
                {row.conf_w}-{row.conf_l}
              </span>
              <span className="num muted">{gamesBack(leader, row)}</span>
              <span className="num muted">
                {row.w}-{row.l}
              </span>
            </li>
          ),
        )}
      </ol>
    </Section>
  );
}

type RpiList = "top" | "risers" | "fallers";

export function RpiPanel({
  groups,
  moves,
  programId,
  onScoreboard,
}: {
  groups: StandingGroup[];
  moves: RpiMove[] | undefined;
  programId: Id;
  onScoreboard: () => void;
}) {
  const [list, setList] = useState<RpiList>("top");
  const top = rpiTop(groups);
  if (top.length === 0) return null;
  const hasMoves = (moves?.length ?? 0) > 0;
  const shown = !hasMoves || list === "top" ? null : list === "risers" ? risers(moves ?? []) : fallers(moves ?? []);
  const rows = shown
    ? shown.map((m) => ({ id: m.program_id, rank: m.rank, school: m.school, move: moveText(m), w: m.w, l: m.l }))
    : top.map((r) => ({ id: r.program_id, rank: r.rpi_rank as number, school: r.school, move: "", w: r.w, l: r.l }));
  return (
    <Section label="RPI">
      <div className="home-actions">
        {hasMoves && (
          <Segmented
            label="RPI list"
            size="sm"
            value={list}
            options={[
              { value: "top", label: `Top ${top.length}` },
              { value: "risers", label: "Risers" },
              { value: "fallers", label: "Fallers" },
            ]}
            onChange={setList}
          />
        )}
        <Button size="sm" onClick={onScoreboard}>
          Scoreboard
        </Button>
      </div>
      <ol className="standings-list">
        {rows.map((r) => (
          <li key={r.id} className={r.id === programId ? "mine" : undefined}>
            <span className="num faint">{r.rank}</span>
            <ProgramLink id={r.id}>{r.school}</ProgramLink>
            <span className={`num ${r.move.startsWith("▲") ? "good" : r.move ? "bad" : ""}`}>{r.move}</span>
            <span className="num muted">
              {r.w}-{r.l}
            </span>
          </li>
        ))}
      </ol>
    </Section>
  );
}

export interface WeekNote {
  program_id: Id;
  school: string;
  label: string;
  title: string;
}

export function LeagueNotes({ notes }: { notes: WeekNote[] }) {
  if (notes.length === 0) return null;
  return (
    <Section label="Around the league">
      <ul className="game-list home-news">
        {notes.map((n, i) => (
          <li key={`${n.program_id}-${i}`}>
            <span className="faint">{n.label}</span> {n.title}
          </li>
        ))}
      </ul>
    </Section>
  );
}
