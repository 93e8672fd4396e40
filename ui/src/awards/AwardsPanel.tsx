// A season's awards, national and for one conference: the History screen's awards view
// and a conference page's awards tab (fixed to that conference).
import { useState } from "react";
import { api, type Id } from "../frame/api";
import { Button } from "../controls/Button";
import { ConferencePicker } from "../controls/ConferencePicker";
import { Empty, ErrorText, Skeleton } from "../frame/feedback";
import { Section } from "../frame/layout";
import { PlayerLink } from "../frame/ProfileProvider";
import { ProgramLink } from "../frame/ProgramLink";
import { Stepper } from "../controls/Stepper";
import { useLoad } from "../frame/useLoad";
import { awardNames, SINGLE_AWARDS } from "./awardLabels";
import { TeamList } from "./AwardCards";
import type { AwardEntry } from "./awardTypes";

export interface AwardsMetaConference {
  id: Id;
  name: string;
  abbrev: string;
}

export interface AwardsPanelProps {
  /** Years with awards, newest first. */
  awardYears: readonly number[];
  conferences: readonly AwardsMetaConference[];
  userProgramId: Id | null;
  /** The conference shown first (the user's on the History screen). */
  conferenceId?: Id | null;
  /** A conference page shows only its own conference. */
  fixed?: boolean;
  version: number;
}

function AwardLine({ label, entry }: { label: string; entry: AwardEntry | undefined }) {
  return (
    <div className="award-line">
      <span className="award-band-label">{label}</span>
      {entry ? (
        <>
          <b>
            <PlayerLink id={entry.player_id}>{entry.name}</PlayerLink>
          </b>
          <span className="muted">
            {entry.position} · {entry.class} · <ProgramLink id={entry.program_id}>{entry.school}</ProgramLink>
          </span>
          <span className="num">{entry.line}</span>
        </>
      ) : (
        <span className="muted">Not awarded</span>
      )}
    </div>
  );
}

function ScopeSection({
  awards,
  scope,
  prefix,
  userProgramId,
}: {
  awards: readonly AwardEntry[];
  scope: Id | null;
  prefix: string | null;
  userProgramId: Id | null;
}) {
  const of = (kind: string) => awards.filter((e) => e.kind === kind && e.conference_id === scope);
  const named = (award: string) => (prefix ? `${prefix} ${award}` : award);
  return (
    <>
      <div className="award-lines">
        {SINGLE_AWARDS.map((kind) => (
          <AwardLine key={kind} label={awardNames[kind]} entry={of(kind)[0]} />
        ))}
      </div>
      <Section label={prefix ? `All-${prefix}` : `${awardNames.all_american}s`}>
        <TeamList
          entries={of(prefix ? "all_conference" : "all_american")}
          teams={prefix ? 1 : 3}
          title={prefix ? `All-${prefix}` : undefined}
          userProgramId={userProgramId}
        />
      </Section>
      <Section label={named(`${awardNames.gold_glove}s`)}>
        <TeamList entries={of("gold_glove")} title={named(`${awardNames.gold_glove}s`)} userProgramId={userProgramId} />
      </Section>
      <Section label={named(`${awardNames.silver_slugger}s`)}>
        <TeamList
          entries={of("silver_slugger")}
          title={named(`${awardNames.silver_slugger}s`)}
          userProgramId={userProgramId}
        />
      </Section>
    </>
  );
}

export function AwardsPanel({ awardYears, conferences, userProgramId, conferenceId, fixed = false, version }: AwardsPanelProps) {
  const [year, setYear] = useState<number | null>(awardYears[0] ?? null);
  const [conference, setConference] = useState<Id | null>(conferenceId ?? conferences[0]?.id ?? null);
  const loaded = useLoad(
    () => (year === null ? Promise.resolve([] as AwardEntry[]) : api.awards<AwardEntry[]>(year)),
    `${year}:${version}`,
  );
  if (year === null) return <Empty title="No awards yet" />;
  const chosen = conferences.find((c) => c.id === conference);
  const years = [...awardYears].sort((a, b) => a - b);
  const awards = loaded.data;
  const conferenceAwards = awards?.filter((e) => e.conference_id === conference) ?? [];
  return (
    <div className="awards-panel">
      <div className="toolbar">
        <Stepper<number> label="Season" items={years} value={year} onChange={setYear} />
      </div>
      {loaded.error ? (
        <>
          <ErrorText error={loaded.error} />
          <Button onClick={loaded.retry}>Retry awards</Button>
        </>
      ) : !awards ? (
        <Skeleton />
      ) : (
        <>
          {!fixed && (
            <Section label="National">
              <ScopeSection awards={awards} scope={null} prefix={null} userProgramId={userProgramId} />
            </Section>
          )}
          <Section
            label={chosen?.name ?? "Conference"}
            actions={
              !fixed && (
                <ConferencePicker conferences={conferences} value={conference} onChange={setConference} own={conferenceId} />
              )
            }
          >
            {conferenceAwards.length === 0 ? (
              <Empty title="No conference awards this season" />
            ) : (
              <ScopeSection awards={awards} scope={conference} prefix={chosen?.name ?? null} userProgramId={userProgramId} />
            )}
          </Section>
        </>
      )}
    </div>
  );
}
