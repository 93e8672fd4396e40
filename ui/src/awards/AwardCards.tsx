// Award cards, coach cards and team lists, shared by the ceremony and the awards panel.
import type { CSSProperties, ReactNode } from "react";
import type { Id } from "../frame/api";
import { EM_DASH, EN_DASH } from "../format/format";
import { renamingView } from "../format/naming";
import { awardFaceKey, classYearIndex, faceFromKey, Portrait, schoolMark } from "../portrait";
import { PlayerLink } from "../frame/ProfileProvider";
import { ProgramLink } from "../frame/ProgramLink";
import { PositionTag } from "../controls/Rating";
import { teamThemeStyle } from "../frame/theme";
import { CLASS_WORDS } from "../profile/profileTypes";
import { lastName } from "./awardLabels";
import { parseStatLine, type AwardEntry, type CoachFinalist } from "./awardTypes";

const finishWords = renamingView({
  none: "Regular season",
  conference: "Conference tournament",
  regional: "Regional",
  super: "Super Regional",
  cws: "College World Series",
  finals: "National finalist",
  champion: "National champion",
});

function Cells({ cells }: { cells: ReadonlyArray<readonly [ReactNode, string]> }) {
  return (
    <div className="award-cells">
      {cells.map(([value, label], i) => (
        <div key={i}>
          <b className="num">{value}</b>
          <span>{label}</span>
        </div>
      ))}
    </div>
  );
}

function Band({ label, programId, school, nickname }: { label: string; programId: Id; school: string; nickname: string }) {
  return (
    <div className="award-band">
      <span className="award-band-label">{label}</span>
      <span className="award-band-school">
        <ProgramLink id={programId} bare>
          {school}
        </ProgramLink>{" "}
        <span>{nickname}</span>
      </span>
    </div>
  );
}

export interface CardState {
  winner?: boolean;
  out?: boolean;
  mine?: boolean;
  /** Place in its row, for the entry animation. */
  order?: number;
}

function cardClass(base: string, s: CardState, animate: boolean): string {
  return [base, s.winner && "winner", s.out && "out", s.mine && "mine", animate && "award-enter"].filter(Boolean).join(" ");
}

function cardStyle(colors: AwardEntry["colors"], order: number | undefined): CSSProperties | undefined {
  const style = { ...(teamThemeStyle(colors) ?? {}) } as Record<string, string>;
  if (order !== undefined) style.animationDelay = `${order * 0.14}s`;
  return style as CSSProperties;
}

function splitName(name: string): [string, string] {
  const last = lastName(name);
  return [name.slice(0, name.length - last.length).trim(), last];
}

export function PlayerAwardCard({
  entry,
  label,
  honors,
  ...state
}: { entry: AwardEntry; label?: string; honors?: readonly string[] } & CardState) {
  const [first, last] = splitName(entry.name);
  return (
    <article className={cardClass("award-card", state, state.order !== undefined)} style={cardStyle(entry.colors, state.order)}>
      <Band
        label={label ?? (state.winner ? "Winner" : "")}
        programId={entry.program_id}
        school={entry.school}
        nickname={entry.nickname}
      />
      <div className="award-body">
        <Portrait
          face={faceFromKey(entry.face_key ?? awardFaceKey(entry.player_id, entry.name))}
          colors={entry.colors}
          mark={schoolMark(entry.school)}
          year={classYearIndex(entry.class)}
          size={84}
        />
        <div className="award-who">
          <div className="award-pos">
            <PositionTag position={entry.position} /> <span className="muted">{CLASS_WORDS[entry.class] ?? ""}</span>
          </div>
          <PlayerLink id={entry.player_id}>
            <span className="award-name">
              <span>{first}</span> <b>{last}</b>
            </span>
          </PlayerLink>
        </div>
      </div>
      <Cells cells={[...parseStatLine(entry.line), ...entry.extra_stats.map(([v, l]) => [v, l] as const)]} />
      {honors && honors.length > 0 && (
        <ul className="award-honors">
          {honors.map((h) => (
            <li key={h}>{h}</li>
          ))}
        </ul>
      )}
    </article>
  );
}

export function CoachCard({ coach, label, ...state }: { coach: CoachFinalist; label?: string } & CardState) {
  return (
    <article className={cardClass("award-card coach", state, state.order !== undefined)} style={cardStyle(coach.colors, state.order)}>
      <Band
        label={label ?? (state.winner ? "Winner" : "")}
        programId={coach.program_id}
        school={coach.school}
        nickname={coach.nickname}
      />
      <div className="award-who">
        <span className="muted">Head Coach</span>
        <span className="award-name">{coach.name}</span>
      </div>
      <Cells
        cells={[
          [`${coach.w}${EN_DASH}${coach.l}`, "Record"],
          [coach.poll_rank ?? EM_DASH, "Expected"],
          [coach.rpi_rank ?? EM_DASH, "RPI"],
        ]}
      />
      <div className="award-finish">{(finishWords as Record<string, string>)[coach.finish] ?? coach.finish}</div>
    </article>
  );
}

const TEAM_TITLES = ["First team", "Second team", "Third team"];
const isPitchingSlot = (slot: string | null) => slot === "SP" || slot === "RP";

function PickRow({ entry, mine }: { entry: AwardEntry; mine: boolean }) {
  const cells = [...parseStatLine(entry.line), ...entry.extra_stats.slice(0, 3).map(([v, l]) => [v, l] as const)];
  return (
    <li className={mine ? "award-pick mine" : "award-pick"} style={teamThemeStyle(entry.colors)}>
      <span className="award-stripe" aria-hidden="true" />
      <Portrait
        face={faceFromKey(entry.face_key ?? awardFaceKey(entry.player_id, entry.name))}
        colors={entry.colors}
        mark={schoolMark(entry.school)}
        year={classYearIndex(entry.class)}
        size={36}
      />
      <PositionTag position={entry.slot ?? entry.position} />
      <div className="award-pick-who">
        <PlayerLink id={entry.player_id}>{entry.name}</PlayerLink>
        <span className="award-pick-school muted">
          <span className="award-pick-school-name" title={entry.school}>
            <ProgramLink id={entry.program_id}>{entry.school}</ProgramLink>
          </span>
          <span className="award-pick-class"> · {entry.class}</span>
        </span>
      </div>
      <Cells cells={cells} />
    </li>
  );
}

/** All-Americans, all-conference teams, gold gloves and silver sluggers. */
export function TeamList({
  entries,
  teams = 1,
  title,
  userProgramId,
}: {
  entries: readonly AwardEntry[];
  teams?: number;
  title?: string;
  userProgramId: Id | null;
}) {
  if (entries.length === 0) return <p className="muted">Not awarded</p>;
  const cards = [];
  for (let team = 1; team <= teams; team++) {
    const picks = entries.filter((e) => teams === 1 || e.team === team);
    if (picks.length === 0) continue;
    const mine = picks.filter((e) => e.program_id === userProgramId).length;
    const ordered = [...picks.filter((e) => !isPitchingSlot(e.slot)), ...picks.filter((e) => isPitchingSlot(e.slot))];
    cards.push(
      <section key={team} className={cards.length === 0 ? "award-team wide" : "award-team"}>
        <header>
          <b>{teams > 1 ? TEAM_TITLES[team - 1] : (title ?? "Team")}</b>
          {mine > 0 && (
            <span className="muted">
              {mine} of {picks.length} yours
            </span>
          )}
        </header>
        <ul>
          {ordered.map((e) => (
            <PickRow key={`${e.player_id}-${e.slot}-${e.team}`} entry={e} mine={e.program_id === userProgramId} />
          ))}
        </ul>
      </section>,
    );
  }
  return <div className="award-teams">{cards}</div>;
}
