// The Team Review of the season just closed: the user's program's finish, mandate,
// prestige, standouts, ranks against the field and player tables.
import { useState } from "react";
import { api } from "../../frame/api";
import { goalLabel } from "../../career/careerLabels";
import type { EvaluationReply } from "../../career/careerTypes";
import { ConferenceLink } from "../../frame/ConferenceLink";
import { DataTable, type Column } from "../../controls/DataTable";
import { Empty, ErrorText, Skeleton } from "../../frame/feedback";
import { formatOrdinal, formatPer27, formatInnings, formatRate, formatTenth } from "../../format/format";
import { FrameBody, Page, PageHeader, Section } from "../../frame/layout";
import { PlayerLink } from "../../frame/ProfileProvider";
import { Delta, PositionTag } from "../../controls/Rating";
import { RosterPortrait } from "../../portrait/RosterPortrait";
import type { RosterReply, ShellScreenProps } from "../../frame/shell/types";
import { teamThemeStyle } from "../../frame/theme";
import { StatTile, Tiles } from "../../controls/Tiles";
import { useLoad } from "../../frame/useLoad";
import { StatSelectors, StatTable } from "../../stats/StatTables";
import type { HitterSeasonLine, PitcherSeasonLine, StatDetail, StatGroup, TeamStatsReply } from "../../stats/teamStats";
import { CarvedStrip } from "../rushmore/CarvedStrip";
import { finishLabel, type SeasonRow } from "../seasonRow";
import { mandateMet, rankTone } from "./reviewRules";
import "./review.css";

/** One row of `team_ranks`. */
export interface TeamRankRow {
  key: string;
  group: "batting" | "pitching" | "fielding";
  label: string;
  title: string;
  kind: string;
  value: number;
  league: number;
  national: number | null;
  teams: number;
  conference: number | null;
  conference_teams: number;
}

interface TeamReviewData {
  seasons: SeasonRow[];
  evaluation: EvaluationReply;
  stats: TeamStatsReply;
  ranks: TeamRankRow[];
  roster: RosterReply;
}

export function rankValueText(kind: string, v: number): string {
  if (kind === "rate") return formatRate(v, 1);
  if (kind === "per") return v.toFixed(2);
  return String(Math.round(v));
}

function Ranked({ rank, of }: { rank: number | null; of: number }) {
  if (rank === null) return <span className="faint">--</span>;
  return <span className={rankTone(rank, of)}>{formatOrdinal(rank)}</span>;
}

export interface Standout {
  player_id: number;
  name: string;
  position: string;
  war: number | null;
  line: string;
}

function hitterLine(b: HitterSeasonLine): string {
  return `${formatRate(b.h, b.ab)} · ${b.hr} HR · ${b.rbi} RBI`;
}

function pitcherLine(p: PitcherSeasonLine): string {
  return `${formatPer27(p.er, p.outs)} ERA · ${p.so} SO · ${formatInnings(p.outs)} IP`;
}

/** The six best WAR figures of the batting and pitching lines, one card a player. */
export function standouts(stats: TeamStatsReply): Standout[] {
  const all: Standout[] = [
    ...stats.batting.map((b) => ({ player_id: b.player_id, name: b.name, position: b.position, war: b.war, line: hitterLine(b) })),
    ...stats.pitching.map((p) => ({ player_id: p.player_id, name: p.name, position: p.position, war: p.war, line: pitcherLine(p) })),
  ];
  const value = (s: Standout) => s.war ?? Number.NEGATIVE_INFINITY;
  all.sort((a, b) => (value(b) > value(a) ? 1 : value(b) < value(a) ? -1 : 0));
  const seen = new Set<number>();
  return all.filter((s) => !seen.has(s.player_id) && seen.add(s.player_id)).slice(0, 6);
}

function Hero({ row, evaluation, colors }: { row: SeasonRow; evaluation: EvaluationReply; colors: ShellScreenProps["colors"] }) {
  const heading = row.finish === "champion" ? "National Champions" : row.finish === "none" ? "No Postseason" : finishLabel(row.finish);
  const met = mandateMet(evaluation);
  const change = row.prestige_after - row.prestige_before;
  return (
    <div className="team-hero school-band" style={teamThemeStyle(colors)}>
      <div className="team-hero-text">
        <span className="eyebrow">{row.year} season</span>
        <h2 className="display">{heading}</h2>
        <span>
          {row.w}-{row.l} · {row.conf_w}-{row.conf_l} in <ConferenceLink conference={row.conference} /> (
          {formatOrdinal(row.conf_rank)}){row.rpi_rank !== null && ` · RPI ${row.rpi_rank}`}
        </span>
      </div>
      <dl className="team-hero-facts">
        <div>
          <dt className="eyebrow">Mandate</dt>
          <dd>
            {goalLabel(evaluation.goal)} <span className={met ? "review-chip good" : "review-chip bad"}>{met ? "Met" : "Missed"}</span>
          </dd>
        </div>
        <div>
          <dt className="eyebrow">Prestige</dt>
          <dd>
            <span className="num">
              {row.prestige_before} → {row.prestige_after}
            </span>{" "}
            {change === 0 ? <span className="review-chip">No change</span> : <Delta value={change} />}
          </dd>
        </div>
      </dl>
    </div>
  );
}

function RankTile({ label, row }: { label: string; row: TeamRankRow | undefined }) {
  return (
    <StatTile
      label={label}
      numeric
      value={row ? row.value.toFixed(2) : "--"}
      sub={
        row && row.national !== null ? (
          <span className={rankTone(row.national, row.teams)}>
            {formatOrdinal(row.national)} of {row.teams}
          </span>
        ) : undefined
      }
    />
  );
}

function Standouts({ stats, roster }: { stats: TeamStatsReply; roster: RosterReply }) {
  return (
    <Section label="Standouts">
      <div className="standouts">
        {standouts(stats).map((s) => (
          <div key={s.player_id} className="standout">
            <RosterPortrait roster={roster} id={s.player_id} size={64} />
            <div className="standout-text">
              <div className="standout-name">
                <PositionTag position={s.position} />{" "}
                <b>
                  <PlayerLink id={s.player_id}>{s.name}</PlayerLink>
                </b>
              </div>
              <div>
                <b className="num">{s.war === null ? "--" : formatTenth(s.war)}</b> <span className="faint">WAR</span>
              </div>
              <div className="muted num">{s.line}</div>
            </div>
          </div>
        ))}
      </div>
    </Section>
  );
}

function rankColumns(first: TeamRankRow | undefined): Column<TeamRankRow>[] {
  return [
    { key: "stat", label: "Stat", main: true, render: (r) => <b title={r.title}>{r.label}</b> },
    { key: "team", label: "Team", align: "right", render: (r) => rankValueText(r.kind, r.value) },
    {
      key: "lg",
      label: "Lg",
      title: "Average across every program",
      align: "right",
      render: (r) => <span className="faint">{rankValueText(r.kind, r.league)}</span>,
    },
    {
      key: "nat",
      label: "Nat",
      title: `National rank, of ${first?.teams ?? 0}`,
      align: "right",
      render: (r) => <Ranked rank={r.national} of={r.teams} />,
    },
    {
      key: "conf",
      label: "Conf",
      title: `Conference rank, of ${first?.conference_teams ?? 0}`,
      align: "right",
      render: (r) => <Ranked rank={r.conference} of={r.conference_teams} />,
    },
  ];
}

function AgainstTheField({ ranks }: { ranks: readonly TeamRankRow[] }) {
  return (
    <Section label="Against the field">
      <div className="field-blocks">
        {(["batting", "pitching", "fielding"] as const).map((group) => {
          const rows = ranks.filter((r) => r.group === group);
          return (
            <div key={group} className="field-block">
              <span className="eyebrow">{group}</span>
              <DataTable compact columns={rankColumns(rows[0])} rows={rows} rowKey={(r) => r.key} />
            </div>
          );
        })}
      </div>
    </Section>
  );
}

function Players({ stats }: { stats: TeamStatsReply }) {
  const [group, setGroup] = useState<StatGroup>("batting");
  const [detail, setDetail] = useState<StatDetail>("standard");
  return (
    <Section label="Players" actions={<StatSelectors size="sm" group={group} detail={detail} onGroup={setGroup} onDetail={setDetail} />}>
      <StatTable reply={stats} group={group} detail={detail} />
    </Section>
  );
}

function Review({ data, programId, year, version, colors }: { data: TeamReviewData } & Pick<ShellScreenProps, "programId" | "year" | "version" | "colors">) {
  const row = data.seasons.find((r) => r.program_id === programId);
  if (!row) return <Empty title="No season played" />;
  const rank = (key: string) => data.ranks.find((r) => r.key === key);
  return (
    <>
      <Hero row={row} evaluation={data.evaluation} colors={colors} />
      <Tiles columns={5}>
        <StatTile label="Record" value={`${row.w}-${row.l}`} numeric />
        <StatTile label="Conference" value={`${row.conf_w}-${row.conf_l}`} sub={`${formatOrdinal(row.conf_rank)} place`} numeric />
        <StatTile label="RPI" value={row.rpi_rank ?? "--"} numeric />
        <RankTile label="Runs / game" row={rank("rpg")} />
        <RankTile label="Allowed / game" row={rank("ra")} />
      </Tiles>
      {data.stats.batting.length === 0 ? (
        <Empty title="No games played" />
      ) : (
        <>
          <Standouts stats={data.stats} roster={data.roster} />
          <CarvedStrip year={year} programId={programId} own version={version} />
          <AgainstTheField ranks={data.ranks} />
          <Players stats={data.stats} />
        </>
      )}
    </>
  );
}

export function TeamReview({ programId, year, eyebrow, actions, version, colors }: ShellScreenProps) {
  const { data, error } = useLoad(
    () =>
      Promise.all([
        api.seasonReview<SeasonRow[]>(),
        api.evaluation<EvaluationReply>(),
        api.teamStats<TeamStatsReply>(programId),
        api.teamRanks<TeamRankRow[]>(programId),
        api.roster<RosterReply>(programId),
      ]).then(([seasons, evaluation, stats, ranks, roster]) => ({ seasons, evaluation, stats, ranks, roster })),
    [programId, year, version],
  );
  return (
    <FrameBody school={colors}>
      <Page>
        <PageHeader eyebrow={eyebrow} title="Team Review">
          {actions}
        </PageHeader>
        {error ? (
          <ErrorText error={error} />
        ) : !data ? (
          <Skeleton />
        ) : (
          <div className="review">
            <Review data={data} programId={programId} year={year} version={version} colors={colors} />
          </div>
        )}
      </Page>
    </FrameBody>
  );
}
