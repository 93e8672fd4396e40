// The preview of a coming game, opened from any season screen by game id.
import { createContext, useContext, useEffect, useState, type ReactNode } from "react";
import { api, type Id } from "../../frame/api";
import { DataTable, type Column } from "../../controls/DataTable";
import { Empty, ErrorText, Skeleton } from "../../frame/feedback";
import { formatInnings, formatPer27 } from "../../format/format";
import { Section } from "../../frame/layout";
import { Modal } from "../../dialogs/Modal";
import { classYearIndex, faceKey, faceFromKey, Portrait, schoolMark } from "../../portrait";
import { PlayerLink } from "../../frame/ProfileProvider";
import { ProgramLink } from "../../frame/ProgramLink";
import { Rating } from "../../controls/Rating";
import { useSchool, useSchoolTheme } from "../../frame/school";
import { stageWeek } from "../box/BoxScorePanel";
import { seriesLine, streakText, threeDecimals, type GamePreview, type PreviewHitter, type PreviewTeam } from "./preview";

const Opener = createContext<(gameId: Id) => void>(() => {});

export function useGamePreview(): (gameId: Id) => void {
  return useContext(Opener);
}

export function GamePreviewProvider({
  version,
  navigationKey,
  children,
}: {
  version: number;
  navigationKey: string;
  children: ReactNode;
}) {
  const [open, setOpen] = useState<Id | null>(null);
  useEffect(() => setOpen(null), [navigationKey]);
  return (
    <Opener.Provider value={setOpen}>
      {children}
      {open !== null && <GamePreviewModal gameId={open} version={version} onClose={() => setOpen(null)} />}
    </Opener.Provider>
  );
}

type Loaded = { preview: GamePreview | null } | undefined;

export function GamePreviewModal({ gameId, version, onClose }: { gameId: Id; version: number; onClose: () => void }) {
  const [loaded, setLoaded] = useState<Loaded>(undefined);
  const [error, setError] = useState<unknown>(null);

  useEffect(() => {
    let live = true;
    setLoaded(undefined);
    setError(null);
    api.gamePreview<GamePreview | null>(gameId).then(
      (preview) => live && setLoaded({ preview }),
      (failure: unknown) => live && setError(failure ?? "failed"),
    );
    return () => {
      live = false;
    };
  }, [gameId, version]);

  return (
    <Modal label="Game Preview" className="game-preview" onClose={onClose}>
      <ErrorText error={error} />
      {loaded?.preview === null ? (
        <Empty title="Final" />
      ) : loaded?.preview ? (
        <PreviewBody preview={loaded.preview} />
      ) : (
        error === null && <Skeleton rows={8} />
      )}
    </Modal>
  );
}

function Band({ team, side, chance }: { team: PreviewTeam; side: "Away" | "Home"; chance: number }) {
  const theme = useSchoolTheme();
  const nickname = useSchool(team.program_id)?.nickname;
  return (
    <div className="gp-band school-band" style={theme(team.program_id)}>
      <div>
        <span className="eyebrow">{side}</span>
        <span className="gp-band-school">
          <ProgramLink id={team.program_id} bare>
            {team.school}
          </ProgramLink>
        </span>
        {typeof nickname === "string" && <span className="nick">{nickname}</span>}
      </div>
      <div className="gp-band-odds">
        <span className="num">{Math.round(chance * 100)}%</span>
        <span className="sub">To win</span>
      </div>
    </div>
  );
}

function StarterCard({ team }: { team: PreviewTeam }) {
  const school = useSchool(team.program_id);
  const s = team.starter;
  const name = `${s.first_name} ${s.last_name}`;
  return (
    <div className="gp-starter">
      <span className="eyebrow">Probable starter</span>
      <Portrait
        face={faceFromKey(faceKey({ ...s, id: s.player_id }))}
        size={88}
        backdrop
        colors={school?.colors}
        mark={schoolMark(team.school)}
        year={classYearIndex(s.class)}
        title={`${name} portrait`}
      />
      <PlayerLink id={s.player_id}>{name}</PlayerLink>
      <span className="faint">
        {s.throws}HP · {s.class}
      </span>
      <div className="gp-starter-line">
        <span>
          <span className="label">W-L</span> {s.w}-{s.l}
        </span>
        <span>
          <span className="label">ERA</span> {formatPer27(s.er, s.outs)}
        </span>
        <span>
          <span className="label">IP</span> {formatInnings(s.outs)}
        </span>
      </div>
    </div>
  );
}

const TAPE: ReadonlyArray<[string, (t: PreviewTeam) => ReactNode]> = [
  ["Record", (t) => `${t.w}-${t.l}`],
  ["Conf", (t) => `${t.conf_w}-${t.conf_l}`],
  ["RPI", (t) => t.rpi_rank ?? "—"],
  ["Last 10", (t) => `${t.last10[0]}-${t.last10[1]}${t.streak !== 0 ? ` · ${streakText(t.streak)}` : ""}`],
  ["Lineup", (t) => <Rating value={Math.round(t.units[0])} />],
  ["Defense", (t) => <Rating value={Math.round(t.units[1])} />],
  ["Starter", (t) => <Rating value={Math.round(t.units[2])} />],
  ["Bullpen", (t) => <Rating value={Math.round(t.units[3])} />],
];

function Tape({ away, home }: { away: PreviewTeam; home: PreviewTeam }) {
  return (
    <table className="preview-tape">
      <tbody>
        {TAPE.map(([label, value]) => (
          <tr key={label}>
            <td className="num">{value(away)}</td>
            <td className="eyebrow">{label}</td>
            <td className="num">{value(home)}</td>
          </tr>
        ))}
      </tbody>
    </table>
  );
}

const LINEUP_COLUMNS: ReadonlyArray<Column<PreviewHitter & { spot: number }>> = [
  { key: "spot", label: "#", render: (h) => <span className="num faint">{h.spot}</span> },
  {
    key: "name",
    label: "Batter",
    main: true,
    render: (h) => (
      <>
        <PlayerLink id={h.player_id}>{h.name}</PlayerLink> <span className="faint dt-tag">{h.position}</span>
      </>
    ),
  },
  { key: "bats", label: "B", title: "Bats", align: "center", render: (h) => <span className="muted">{h.bats}</span> },
  { key: "avg", label: "AVG", title: "Batting average", align: "right", render: (h) => <span className="num">{h.pa === 0 ? "---" : threeDecimals(h.avg)}</span> },
  { key: "ops", label: "OPS", title: "On-base plus slugging", align: "right", render: (h) => <span className="num">{h.pa === 0 ? "---" : threeDecimals(h.ops)}</span> },
  { key: "hr", label: "HR", title: "Home runs", align: "right", render: (h) => <span className="num">{h.hr}</span> },
];

function PreviewBody({ preview }: { preview: GamePreview }) {
  const [away, home] = preview.teams;
  const school = (id: Id) => (id === home.program_id ? home.school : away.school);
  return (
    <>
      <span className="eyebrow">
        {stageWeek(preview.stage, preview.week)} · {preview.weekday}
        {preview.conference && " · Conference"}
        {preview.rival && " · Rivalry"} · Preview
      </span>
      <div className="gp-hero">
        <Band team={away} side="Away" chance={1 - preview.home_win} />
        <span className="gp-at eyebrow">at</span>
        <Band team={home} side="Home" chance={preview.home_win} />
      </div>
      <div className="gp-matchup">
        <StarterCard team={away} />
        <Tape away={away} home={home} />
        <StarterCard team={home} />
      </div>
      {preview.meetings.length > 0 && (
        <Section label={seriesLine(preview.meetings, away, home)}>
          <ul className="game-list">
            {preview.meetings.map((m) => {
              const awayId = m.home_id === home.program_id ? away.program_id : home.program_id;
              const homeWon = m.home_runs > m.away_runs;
              const [winner, loser] = homeWon ? [m.home_id, awayId] : [awayId, m.home_id];
              return (
                <li key={m.game_id}>
                  <span className="faint">
                    {m.stage === "regular" ? `Wk ${m.week}` : stageWeek(m.stage, m.week)} · {m.weekday}
                  </span>{" "}
                  {school(winner)} def. {school(loser)}{" "}
                  <span className="num">
                    {Math.max(m.home_runs, m.away_runs)}-{Math.min(m.home_runs, m.away_runs)}
                  </span>
                </li>
              );
            })}
          </ul>
        </Section>
      )}
      <div className="gp-lineups">
        {[away, home].map((team) => (
          <Section key={team.program_id} label={`${team.school} lineup`}>
            <DataTable
              columns={LINEUP_COLUMNS}
              rows={team.lineup.map((h, i) => ({ ...h, spot: i + 1 }))}
              rowKey={(h) => h.player_id}
              compact
            />
          </Section>
        ))}
      </div>
    </>
  );
}
