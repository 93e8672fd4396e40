// One team's box: the "Team" choice, the batting table with its extra-base
// notes, and the pitching table. Shared by the box score panel and the Game
// Day dugout, which feeds it the live game's own lines.
import type { ReactNode } from "react";
import { DataTable, type Column } from "../../controls/DataTable";
import { formatInnings } from "../../format/format";
import { KeyValues, Section } from "../../frame/layout";
import { PlayerLink } from "../../frame/ProfileProvider";
import { SchoolMark } from "../../frame/school";
import { Segmented } from "../../controls/Segmented";
import type { BoxBattingLine, BoxPitchingLine, BoxSide, BoxTeam } from "./boxScore";

const num = (value: (line: BoxBattingLine) => number) => (line: BoxBattingLine) => <span className="num">{value(line)}</span>;
const pnum = (value: (line: BoxPitchingLine) => number) => (line: BoxPitchingLine) => <span className="num">{value(line)}</span>;

function enteredTag(line: BoxBattingLine): string {
  if (line.entered === "pinch_hitter" || line.entered === "pinch_runner") {
    const tag = line.entered === "pinch_hitter" ? "PH" : "PR";
    return line.position === "DH" ? tag : `${tag}-${line.position}`;
  }
  return line.position;
}

const battingColumns: ReadonlyArray<Column<BoxBattingLine>> = [
  {
    key: "batter",
    label: "Batter",
    main: true,
    render: (line) => (
      <span className={line.entered ? "box-sub" : undefined}>
        <PlayerLink id={line.player_id}>{line.name}</PlayerLink> <span className="faint dt-tag">{enteredTag(line)}</span>
      </span>
    ),
  },
  { key: "ab", label: "AB", title: "At bats", align: "right", render: num((l) => l.ab) },
  { key: "r", label: "R", title: "Runs", align: "right", render: num((l) => l.r) },
  { key: "h", label: "H", title: "Hits", align: "right", render: num((l) => l.h) },
  { key: "rbi", label: "RBI", title: "Runs batted in", align: "right", render: num((l) => l.rbi) },
  { key: "bb", label: "BB", title: "Walks", align: "right", render: num((l) => l.bb) },
  { key: "so", label: "SO", title: "Strikeouts", align: "right", render: num((l) => l.so) },
];

const pitchingColumns: ReadonlyArray<Column<BoxPitchingLine>> = [
  {
    key: "pitcher",
    label: "Pitcher",
    main: true,
    render: (line) => (
      <>
        <PlayerLink id={line.player_id}>{line.name}</PlayerLink>
        {line.decision && <span className="faint dt-tag"> {line.decision}</span>}
      </>
    ),
  },
  { key: "ip", label: "IP", title: "Innings pitched", align: "right", render: (l) => <span className="num">{formatInnings(l.outs)}</span> },
  { key: "h", label: "H", title: "Hits", align: "right", render: pnum((l) => l.h) },
  { key: "r", label: "R", title: "Runs", align: "right", render: pnum((l) => l.r) },
  { key: "er", label: "ER", title: "Earned runs", align: "right", render: pnum((l) => l.er) },
  { key: "bb", label: "BB", title: "Walks", align: "right", render: pnum((l) => l.bb) },
  { key: "so", label: "SO", title: "Strikeouts", align: "right", render: pnum((l) => l.so) },
  { key: "pc", label: "PC", title: "Pitch count", align: "right", render: pnum((l) => l.pitches) },
];

const noteKinds: ReadonlyArray<readonly [string, (line: BoxBattingLine) => number]> = [
  ["2B", (l) => l.doubles],
  ["3B", (l) => l.triples],
  ["HR", (l) => l.hr],
  ["SB", (l) => l.sb],
];

/** The extra-base rows: each batter with a count above 0, the count after his name when more than one. */
export function boxNotes(lines: readonly BoxBattingLine[]): Array<readonly [string, string]> {
  const rows: Array<readonly [string, string]> = [];
  for (const [label, count] of noteKinds) {
    const names = lines.filter((l) => count(l) > 0).map((l) => (count(l) === 1 ? l.name : `${l.name} ${count(l)}`));
    if (names.length > 0) rows.push([label, names.join(", ")]);
  }
  return rows;
}

export function BoxTeamTables({
  teams,
  side,
  onSide,
}: {
  teams: readonly [BoxTeam, BoxTeam];
  side: BoxSide;
  onSide: (side: BoxSide) => void;
}) {
  const team = teams[side === "1" ? 1 : 0];
  const notes = boxNotes(team.batting);
  const teamOption = (value: BoxSide, t: BoxTeam): { value: BoxSide; label: ReactNode; lead: ReactNode } => ({
    value,
    label: (
      <span className="box-team-name" title={t.school}>
        {t.school}
      </span>
    ),
    lead: <SchoolMark id={t.program_id} />,
  });
  return (
    <>
      <div className="box-team-switch">
        <Segmented<BoxSide>
          label="Team"
          size="sm"
          value={side}
          options={[teamOption("0", teams[0]), teamOption("1", teams[1])]}
          onChange={onSide}
        />
      </div>
      <DataTable<BoxBattingLine> compact columns={battingColumns} rows={team.batting} rowKey={(l) => l.player_id} />
      {notes.length > 0 && (
        <KeyValues className="box-notes" items={notes} />
      )}
      <Section label="Pitching">
        <DataTable<BoxPitchingLine> compact columns={pitchingColumns} rows={team.pitching} rowKey={(l) => l.player_id} />
      </Section>
    </>
  );
}
