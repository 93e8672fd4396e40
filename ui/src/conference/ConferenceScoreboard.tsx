// The conference page's scoreboard: one week of the members' games by day,
// all of them or conference games only, with the chosen final's box score.
import { useState, type ReactNode } from "react";
import { api, type Id } from "../frame/api";
import { Empty, Skeleton } from "../frame/feedback";
import { DetailPanel, FrameBody, Page } from "../frame/layout";
import { Segmented } from "../controls/Segmented";
import { Select } from "../controls/Select";
import { useLoad } from "../frame/useLoad";
import { RetryLine } from "../history/records/RetryLine";
import { BoxScorePanel } from "../season/box/BoxScorePanel";
import { ScoreCard, WEEK_OPTIONS, type NationalGame } from "../season/scoreboard/ScoreboardScreen";
import type { ConferenceStandings } from "../standings/types";
import { ALL_DAYS, chosenGame, gameDays, memberGames, shownGames, type GamesFilter } from "./conferenceRules";

export interface ConferenceScoreboardProps {
  block: ConferenceStandings;
  programId: Id;
  /** The frame's week. */
  week: number;
  version: number;
  /** The page header and the tabs, kept above the board. */
  head: ReactNode;
}

export function ConferenceScoreboard({ block, programId, week: frameWeek, version, head }: ConferenceScoreboardProps) {
  const [week, setWeek] = useState<number | null>(null);
  const [day, setDay] = useState<string>(ALL_DAYS);
  const [filter, setFilter] = useState<GamesFilter>("all");
  const [picked, setPicked] = useState<Id | null>(null);
  const shownWeek = week ?? frameWeek;
  const games = useLoad(() => api.nationalGames<NationalGame[]>(shownWeek), { shownWeek, version });

  const members = games.data ? memberGames(games.data, block) : [];
  const days = gameDays(members);
  const shown = shownGames(members, day === ALL_DAYS ? ALL_DAYS : Number(day), filter);
  const chosen = chosenGame(shown, picked, programId);

  const detail = chosen ? (
    <BoxScorePanel gameId={chosen.id} programId={programId} />
  ) : (
    <DetailPanel>
      <Empty title="No results in view" />
    </DetailPanel>
  );

  let body: ReactNode;
  if (games.error) {
    body = <RetryLine error={games.error} retry={games.retry} label="Retry games" />;
  } else if (!games.data) {
    body = <Skeleton />;
  } else if (shown.length === 0) {
    body = <Empty title="No games in view" />;
  } else {
    body = (
      <div className="sb-grid">
        {shown.map((g) => (
          <ScoreCard key={g.id} game={g} programId={programId} selected={chosen?.id === g.id} onOpen={() => setPicked(g.id)} />
        ))}
      </div>
    );
  }

  return (
    <FrameBody detail={games.data ? detail : undefined}>
      <Page className="conference-page">
        {head}
        <div className="toolbar">
          <Select
            label="Week"
            value={shownWeek}
            options={WEEK_OPTIONS}
            onChange={(w) => {
              setWeek(w);
              setDay(ALL_DAYS);
              setPicked(null);
            }}
          />
          <Select
            label="Day"
            value={day}
            options={[{ value: ALL_DAYS, label: "All days" }, ...days.map((d) => ({ value: String(d.day), label: d.weekday }))]}
            onChange={setDay}
          />
          <Segmented<GamesFilter>
            label="Games"
            value={filter}
            options={[
              { value: "all", label: "All member games" },
              { value: "conference", label: "Conference games" },
            ]}
            onChange={setFilter}
          />
          <span className="toolbar-end muted">
            {shown.length} {shown.length === 1 ? "game" : "games"}
          </span>
        </div>
        {body}
      </Page>
    </FrameBody>
  );
}
