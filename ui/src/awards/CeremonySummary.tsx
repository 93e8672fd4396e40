// The ceremony's closing summary: the user's program, the national winners and the
// user's conference.
import type { Id } from "../frame/api";
import { Button } from "../controls/Button";
import { Section } from "../frame/layout";
import { StatTile, Tiles } from "../controls/Tiles";
import { awardLabel, awardNames, awardOrder, lastName, SINGLE_AWARDS } from "./awardLabels";
import { CoachCard, PlayerAwardCard, TeamList } from "./AwardCards";
import type { AwardCeremonyReply, AwardEntry } from "./awardTypes";
import { coachStep, coachWins, type CeremonyStep } from "./ceremonySteps";

/** The program's players with their awards, ordered by their first award, then by last name. */
export function programAwardCards(awards: readonly AwardEntry[], programId: Id) {
  const byPlayer = new Map<Id, AwardEntry[]>();
  for (const e of awards) {
    if (e.program_id !== programId) continue;
    byPlayer.set(e.player_id, [...(byPlayer.get(e.player_id) ?? []), e]);
  }
  return [...byPlayer.values()]
    .map((list) => [...list].sort((a, b) => awardOrder(a) - awardOrder(b)))
    .sort((a, b) => awardOrder(a[0]) - awardOrder(b[0]) || lastName(a[0].name).localeCompare(lastName(b[0].name)));
}

function ScopeAwards({
  reply,
  steps,
  scope,
  programId,
}: {
  reply: AwardCeremonyReply;
  steps: readonly CeremonyStep[];
  scope: Id | null;
  programId: Id;
}) {
  const mine = (e: { program_id: Id }) => e.program_id === programId;
  const of = (kind: string) => reply.awards.filter((e) => e.kind === kind && e.conference_id === scope);
  const coach = steps.find((s) => s.scope === scope && s.kind === "coach_of_year");
  const winner = coach ? coachStep(reply, coach).winner : null;
  const national = scope === null;
  const conf = reply.conference;
  return (
    <>
      <div className="award-row">
        {SINGLE_AWARDS.map((kind) => {
          const entry = of(kind)[0];
          const label = awardNames[kind];
          return entry ? (
            <PlayerAwardCard key={kind} entry={entry} label={label} winner mine={mine(entry)} />
          ) : (
            <div key={kind} className="award-card empty">
              <span className="award-band-label">{label}</span>
              <p className="muted">Not awarded</p>
            </div>
          );
        })}
        {winner && <CoachCard coach={winner} label={awardNames.coach_of_year} winner mine={mine(winner)} />}
      </div>
      <Section label={national ? `${awardNames.all_american}s` : `All-${conf}`}>
        <TeamList
          entries={of(national ? "all_american" : "all_conference")}
          teams={national ? 3 : 1}
          title={national ? undefined : `All-${conf}`}
          userProgramId={programId}
        />
      </Section>
      <Section label={national ? `${awardNames.gold_glove}s` : `${conf} ${awardNames.gold_glove}s`}>
        <TeamList entries={of("gold_glove")} title={`${awardNames.gold_glove}s`} userProgramId={programId} />
      </Section>
      <Section label={national ? `${awardNames.silver_slugger}s` : `${conf} ${awardNames.silver_slugger}s`}>
        <TeamList entries={of("silver_slugger")} title={`${awardNames.silver_slugger}s`} userProgramId={programId} />
      </Section>
    </>
  );
}

export function CeremonySummary({
  reply,
  steps,
  programId,
  onConference,
}: {
  reply: AwardCeremonyReply;
  steps: readonly CeremonyStep[];
  programId: Id;
  onConference: () => void;
}) {
  const players = programAwardCards(reply.awards, programId);
  const coaches = coachWins(reply, steps, programId);
  const ours = reply.awards.filter((e) => e.program_id === programId);
  const count = (kinds: readonly string[]) => ours.filter((e) => kinds.includes(e.kind)).length;
  const honors = ours.length + coaches.length;
  return (
    <div className="ceremony-summary">
      <Section label="Your program" count={honors}>
        {/* Three a row: the longer award names need a third of the width beside their count. */}
        <Tiles columns={3} dense>
          <StatTile label="Honors" value={honors} tone={honors > 0 ? "good" : undefined} numeric />
          <StatTile label="Player awards" value={count(SINGLE_AWARDS)} numeric />
          <StatTile label={`${awardNames.all_american}s`} value={count(["all_american"])} numeric />
          <StatTile label={awardNames.all_conference} value={count(["all_conference"])} numeric />
          <StatTile label={`${awardNames.gold_glove}s`} value={count(["gold_glove"])} numeric />
          <StatTile label={`${awardNames.silver_slugger}s`} value={count(["silver_slugger"])} numeric />
        </Tiles>
        {honors === 0 ? (
          <p className="muted">No honors this year</p>
        ) : (
          <div className="award-row">
            {coaches.map(({ step, winner }) => (
              <CoachCard
                key={step.key}
                coach={winner!}
                label={`${step.scope === null ? "National" : "Conference"} ${awardNames.coach_of_year}`}
                mine
              />
            ))}
            {players.map((list) => (
              <PlayerAwardCard
                key={list[0].player_id}
                entry={list[0]}
                label={list.length === 1 ? awardLabel(list[0]) : `${list.length} honors`}
                honors={list.map((e) => awardLabel(e))}
                mine
              />
            ))}
          </div>
        )}
      </Section>
      <Section label="National">
        <ScopeAwards reply={reply} steps={steps} scope={null} programId={programId} />
      </Section>
      <Section label={reply.conference} actions={<Button size="sm" onClick={onConference}>Conference page</Button>}>
        <ScopeAwards reply={reply} steps={steps} scope={reply.conference_id} programId={programId} />
      </Section>
    </div>
  );
}
