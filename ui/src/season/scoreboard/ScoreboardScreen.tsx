// Every regular-season game of one week, filtered by day, conference and
// school, with the chosen final's box score beside the cards.
import { useEffect, useMemo, useRef, useState } from "react";
import { api, type Id } from "../../frame/api";
import { ConferenceLink } from "../../frame/ConferenceLink";
import { Empty, ErrorText, Skeleton } from "../../frame/feedback";
import { DetailPanel, FrameBody, Page, PageHeader } from "../../frame/layout";
import { ProgramLink } from "../../frame/ProgramLink";
import { useSchoolTheme } from "../../frame/school";
import { SearchInput } from "../../controls/SearchInput";
import { Segmented } from "../../controls/Segmented";
import { Select } from "../../controls/Select";
import type { ShellScreenProps, StandingGroup } from "../../frame/shell/types";
import { readEarly } from "../../frame/earlyReads";
import { BoxScorePanel, boxScoreKey } from "../box/BoxScorePanel";
import { useGamePreview } from "../preview/GamePreview";

export interface NationalGame {
  id: Id;
  day: number;
  week: number;
  weekday: string;
  home_id: Id;
  home: string;
  away_id: Id;
  away: string;
  home_runs: number | null;
  away_runs: number | null;
  home_hits: number | null;
  away_hits: number | null;
  home_errors: number | null;
  away_errors: number | null;
  conference: boolean;
  rival: boolean;
}

const ALL = "all";

/** The fourteen weeks a scoreboard picks from. */
export const WEEK_OPTIONS = Array.from({ length: 14 }, (_, i) => ({ value: i + 1, label: `Week ${i + 1}` }));
const WEEKDAYS = ["Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"];

export function gamePlayed(g: Pick<NationalGame, "home_runs" | "away_runs">): boolean {
  return g.home_runs !== null && g.away_runs !== null;
}

interface Filters {
  day: string;
  conference: string;
  search: string;
}

/** The games shown under the filters, in reply order. */
export function gamesInView(games: readonly NationalGame[], groups: readonly StandingGroup[], f: Filters): NationalGame[] {
  const members = f.conference === ALL ? null : new Set(groups.find((g) => g.abbrev === f.conference)?.rows.map((r) => r.program_id) ?? []);
  const text = f.search.trim().toLowerCase();
  return games.filter(
    (g) =>
      (f.day === ALL || g.weekday === f.day) &&
      (!members || members.has(g.home_id) || members.has(g.away_id)) &&
      (text === "" || g.home.toLowerCase().includes(text) || g.away.toLowerCase().includes(text)),
  );
}

/** The final whose box score stands beside the cards: the chosen one, else the program's, else the first. */
export function shownGame(played: readonly NationalGame[], selected: Id | null, programId: Id): NationalGame | undefined {
  return (
    played.find((g) => g.id === selected) ?? played.find((g) => g.home_id === programId || g.away_id === programId) ?? played[0]
  );
}

type Props = Pick<
  ShellScreenProps,
  "programId" | "conference" | "eyebrow" | "actions" | "version" | "standings" | "standingsError"
> & { currentWeek: number };

export function ScoreboardScreen({ programId, currentWeek, conference, eyebrow, actions, version, standings, standingsError }: Props) {
  const [week, setWeek] = useState<number | null>(null);
  const shownWeek = week ?? currentWeek;
  const [games, setGames] = useState<NationalGame[] | null>(null);
  const [gamesError, setError] = useState<unknown>(null);
  // The shell holds the standings of this state; the screen asks only for the week's games.
  const reply = useMemo(
    () => (games && standings ? { games, groups: standings as StandingGroup[] } : null),
    [games, standings],
  );
  const error = gamesError ?? standingsError;
  const [day, setDay] = useState(ALL);
  const [conf, setConf] = useState<string | null>(null);
  const [search, setSearch] = useState("");
  const [selected, setSelected] = useState<Id | null>(null);
  const openPreview = useGamePreview();

  // What the box score beside the cards depends on, for the read that leaves with the reply.
  const boxInputs = useRef({ standings, conference, conf, day, search, selected, programId });
  boxInputs.current = { standings, conference, conf, day, search, selected, programId };

  useEffect(() => {
    let live = true;
    setError(null);
    api.nationalGames<NationalGame[]>(shownWeek).then(
      (reply) => {
        if (!live) return;
        // The shown final's box leaves ahead of drawing the cards.
        const now = boxInputs.current;
        if (now.standings) {
          const groups = now.standings as StandingGroup[];
          const chosen = now.conf ?? (now.conference && groups.some((g) => g.abbrev === now.conference) ? now.conference : ALL);
          const inView = gamesInView(reply, groups, { day: now.day, conference: chosen, search: now.search });
          const box = shownGame(inView.filter(gamePlayed), now.selected, now.programId);
          if (box) readEarly(boxScoreKey(box.id), () => api.boxScore(box.id));
        }
        setGames(reply);
      },
      (failure: unknown) => live && setError(failure ?? "failed"),
    );
    return () => {
      live = false;
    };
  }, [shownWeek, version]);

  const chosenConf = conf ?? (conference && reply?.groups.some((g) => g.abbrev === conference) ? conference : ALL);
  const inView = useMemo(
    () => (reply ? gamesInView(reply.games, reply.groups, { day, conference: chosenConf, search }) : []),
    [reply, day, chosenConf, search],
  );
  const playedInView = inView.filter(gamePlayed);
  const shown = shownGame(playedInView, selected, programId);

  const days = reply ? WEEKDAYS.filter((d) => reply.games.some((g) => g.weekday === d)) : [];
  const detail = shown ? (
    <BoxScorePanel gameId={shown.id} programId={programId} />
  ) : (
    <DetailPanel>
      <Empty title="No results in view" />
    </DetailPanel>
  );

  return (
    <FrameBody detail={reply ? detail : undefined}>
      <Page>
        <PageHeader eyebrow={eyebrow} title="Scoreboard">
          <Select
            label="Week"
            value={shownWeek}
            options={WEEK_OPTIONS}
            onChange={(w) => {
              setWeek(w);
              setDay(ALL);
            }}
          />
          {actions}
        </PageHeader>
        <ErrorText error={error} />
        {!reply ? (
          !error && <Skeleton />
        ) : (
          <>
            <div className="toolbar">
              <Segmented
                label="Day"
                value={day}
                options={[{ value: ALL, label: "All" }, ...days.map((d) => ({ value: d, label: d }))]}
                onChange={setDay}
              />
              <Select
                label="Conference"
                width={260}
                value={chosenConf}
                options={[
                  { value: ALL, label: "All conferences" },
                  ...reply.groups.map((g) => ({ value: g.abbrev, label: g.name, sub: g.abbrev === conference ? "Yours" : undefined })),
                ]}
                onChange={setConf}
              />
              <SearchInput value={search} onChange={setSearch} placeholder="Find a team" width={200} />
              {chosenConf !== ALL && <ConferenceLink conference={chosenConf}>Conference page</ConferenceLink>}
              <span className="toolbar-end muted">
                {inView.length} {inView.length === 1 ? "game" : "games"}
              </span>
            </div>
            {inView.length === 0 ? (
              <Empty title="No games match" />
            ) : (
              <div className="sb-grid">
                {inView.map((g) => (
                  <ScoreCard
                    key={g.id}
                    game={g}
                    programId={programId}
                    selected={shown?.id === g.id}
                    onOpen={() => (gamePlayed(g) ? setSelected(g.id) : openPreview(g.id))}
                  />
                ))}
              </div>
            )}
          </>
        )}
      </Page>
    </FrameBody>
  );
}

export function ScoreCard({ game, programId, selected, onOpen }: { game: NationalGame; programId: Id; selected: boolean; onOpen: () => void }) {
  const theme = useSchoolTheme();
  const played = gamePlayed(game);
  const lines = [
    { id: game.away_id, school: game.away, r: game.away_runs, h: game.away_hits, e: game.away_errors, other: game.home_runs },
    { id: game.home_id, school: game.home, r: game.home_runs, h: game.home_hits, e: game.home_errors, other: game.away_runs },
  ];
  const classes = ["sb-card", selected ? "selected" : "", played ? "final" : ""].filter(Boolean).join(" ");
  return (
    <div
      className={classes}
      role="button"
      tabIndex={0}
      aria-label={`${game.away} at ${game.home}`}
      onClick={onOpen}
      onKeyDown={(event) => {
        if (event.key === "Enter" || event.key === " ") {
          event.preventDefault();
          onOpen();
        }
      }}
    >
      <div className="sb-head">
        <span className="eyebrow">{played ? "Final" : game.weekday}</span>
        {game.conference && <span className="conf-mark">Conf</span>}
        {game.rival && <span className="conf-mark rival-mark">Rival</span>}
        <span className="sb-col">R</span>
        <span className="sb-col">H</span>
        <span className="sb-col">E</span>
      </div>
      {lines.map((line) => {
        const won = played && (line.r as number) > (line.other as number);
        const cls = ["sb-line school-edge", won ? "win school-wash" : "", line.id === programId ? "mine" : ""].filter(Boolean).join(" ");
        return (
          <div key={line.id} className={cls} style={theme(line.id)}>
            <span className="sb-team">
              <ProgramLink id={line.id} bare>
                {line.school}
              </ProgramLink>
            </span>
            <span className="sb-r num">{line.r ?? ""}</span>
            <span className="sb-h num">{line.h ?? ""}</span>
            <span className="sb-e num">{line.e ?? ""}</span>
          </div>
        );
      })}
    </div>
  );
}
