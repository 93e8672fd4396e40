// Stat leaders by season, best season or career, for the nation, a conference or a
// program: the record book (records mode) or the players' leaderboards.
import { useMemo, useState, type ReactNode } from "react";
import { api, type Id, type Scope } from "../../frame/api";
import { Button } from "../../controls/Button";
import { ConferencePicker } from "../../controls/ConferencePicker";
import { Empty, Skeleton } from "../../frame/feedback";
import { Icon } from "../../controls/Icon";
import { Segmented } from "../../controls/Segmented";
import { Select } from "../../controls/Select";
import { Stepper } from "../../controls/Stepper";
import { takeEarly } from "../../frame/earlyReads";
import { useLoad } from "../../frame/useLoad";
import type { RecordsMeta } from "../historyTypes";
import { FullRanking } from "./FullRanking";
import { LeaderBoardCard } from "./LeaderBoardCard";
import {
  categoriesOf,
  categoryAfterGroup,
  keptYear,
  leadersCall,
  leadersKey,
  scopeOfKey,
  spanOf,
  type LeadersReply,
  type PanelMode,
  type ScopeKey,
  type SpanKind,
  type StatBoard,
  type StatGroup,
} from "./leaders";
import { RatingsTable } from "./RatingsTable";
import { RetryLine } from "./RetryLine";
import "./records.css";

export interface RecordsPanelProps {
  meta: RecordsMeta;
  programId: Id;
  conferenceId: Id | null;
  version: number;
  mode: PanelMode;
  fixedScope?: Scope;
  lead?: ReactNode;
}

type ScopeKind = "n" | "c" | "p";

const rateNotes = {
  career: {
    text: "Rates: 300 PA or 100 IP",
    tip: "Career rates need 300 PA or 100 IP. A scoped career counts only its seasons in that scope. Counting categories need a positive total.",
  },
  season: {
    text: "Rates: 2 PA or 1 IP per team game",
    tip: "Rates need 2 PA or 1 IP per team game. Includes the postseason and the season in progress. Counting categories need a positive total.",
  },
};

function boardOf(reply: LeadersReply | undefined, group: StatGroup, stat: string | null): StatBoard | undefined {
  if (!reply || stat === null || group === "ratings") return undefined;
  return reply[group].find((b) => b.stat === stat);
}

export function RecordsPanel({ meta, programId, conferenceId, version, mode, fixedScope, lead }: RecordsPanelProps) {
  const [spanKind, setSpanKind] = useState<SpanKind>(mode === "records" ? "best_seasons" : "season");
  const [chosenYear, setChosenYear] = useState<number | null>(null);
  const [scopeKey, setScopeKey] = useState<ScopeKey>("n");
  const [group, setGroup] = useState<StatGroup>("batting");
  const [category, setCategory] = useState<string | null>(null);

  const year = keptYear(meta.years, chosenYear);
  const span = spanOf(spanKind, year);
  const scope = fixedScope ?? scopeOfKey(scopeKey);
  const call = leadersCall(span, scope, group, category);
  const { data, error, retry } = useLoad<LeadersReply | undefined>(() => {
    if (call === null) return Promise.resolve(undefined);
    if (call.command === "leaderboard") return api.leaderboard<LeadersReply>(call.span, call.scope, call.stat, call.pitching);
    return takeEarly(leadersKey(call, version), () => api.leaders<LeadersReply>(call.span, call.scope));
  }, { call, version });

  const showYears = spanKind !== "season";
  const limit = mode === "records" ? 10 : 5;
  const board = boardOf(data, group, category);
  const conferences = useMemo(() => [...meta.conferences].sort((a, b) => a.name.localeCompare(b.name)), [meta.conferences]);

  if (mode === "records" && year === null) return <Empty title="No games played" />;

  const scopeKind = scopeKey.charAt(0) as ScopeKind;
  const pickScope = (kind: ScopeKind) => {
    if (kind === "n") setScopeKey("n");
    else if (kind === "c") setScopeKey(`c:${conferenceId ?? conferences[0]?.id ?? 0}`);
    else setScopeKey(`p:${programId}`);
  };
  const pickGroup = (next: StatGroup) => {
    setGroup(next);
    setCategory((c) => categoryAfterGroup(next, c));
  };
  const note = group === "ratings" ? null : spanKind === "career" ? rateNotes.career : rateNotes.season;

  const toolbar = (
    <div className="toolbar records-toolbar">
      {lead}
      {mode === "records" && (
        <Segmented<SpanKind>
          label="Span"
          value={spanKind}
          options={[
            { value: "best_seasons", label: "Single season" },
            { value: "career", label: "Career" },
          ]}
          onChange={setSpanKind}
        />
      )}
      {spanKind === "season" && group !== "ratings" && year !== null && (
        <Stepper label="Season" items={[...meta.years].reverse()} value={year} onChange={setChosenYear} />
      )}
      {!fixedScope && (
        <>
          <Segmented<ScopeKind>
            label="Scope"
            value={scopeKind}
            options={[
              { value: "n", label: "National" },
              { value: "c", label: "Conference" },
              { value: "p", label: "Program" },
            ]}
            onChange={pickScope}
          />
          {scopeKind === "c" && (
            <ConferencePicker
              conferences={conferences}
              value={Number(scopeKey.slice(2))}
              onChange={(id) => setScopeKey(`c:${id}`)}
              own={conferenceId}
            />
          )}
          {scopeKind === "p" && (
            <Select<Id>
              label="Program"
              width={220}
              value={Number(scopeKey.slice(2))}
              options={[...meta.programs]
                .sort((a, b) => a.school.localeCompare(b.school))
                .map((p) => ({ value: p.id, label: p.school, sub: p.id === programId ? "Yours" : undefined }))}
              onChange={(id) => setScopeKey(`p:${id}`)}
            />
          )}
        </>
      )}
      <Segmented<StatGroup>
        label="Stat group"
        value={group}
        options={[
          { value: "batting", label: "Batting" },
          { value: "pitching", label: "Pitching" },
          ...(mode === "leaderboards" ? [{ value: "ratings" as const, label: "Ratings" }] : []),
        ]}
        onChange={pickGroup}
      />
      <span className="faint toolbar-end records-note" title={note?.tip}>
        {note ? note.text : "Current roster ratings"}
      </span>
    </div>
  );

  let body: ReactNode;
  if (group === "ratings") body = <RatingsTable scope={scope} programId={programId} version={version} />;
  else if (year === null) body = <Empty title="No games played" />;
  else {
    body = (
      <>
        {category !== null && (
          <div className="toolbar">
            <Button size="sm" variant="quiet" onClick={() => setCategory(null)}>
              <Icon name="left" size={14} />
              All categories
            </Button>
            <Select
              label="Category"
              width={140}
              value={category}
              options={categoriesOf(group).map((c) => ({ value: c, label: c }))}
              onChange={setCategory}
            />
          </div>
        )}
        {error ? (
          <RetryLine error={error} retry={retry} label="Retry rankings" />
        ) : data && board ? (
          <FullRanking
            key={JSON.stringify([span, scope, category, group])}
            board={board}
            pitching={group === "pitching"}
            showYears={showYears}
            programId={programId}
          />
        ) : data ? (
          <div className="leader-grid">
            {data[group].map((b) => (
              <LeaderBoardCard
                key={b.stat}
                board={b}
                limit={limit}
                showYears={showYears}
                programId={programId}
                onOpen={() => setCategory(b.stat)}
              />
            ))}
          </div>
        ) : (
          <Skeleton />
        )}
      </>
    );
  }

  return (
    <div className="records-panel">
      {toolbar}
      {body}
    </div>
  );
}
