// One step of the awards ceremony on stage: a single award's finalists, the coach
// finalists, or a team list.
import type { Id } from "../frame/api";
import { PlayerAwardCard, CoachCard, TeamList } from "./AwardCards";
import type { AwardCeremonyReply, AwardEntry } from "./awardTypes";
import { coachStep, isSingleStep, singleStep, stepAwards, type CeremonyStep } from "./ceremonySteps";

export function CeremonyStage({
  reply,
  step,
  revealed,
  userProgramId,
}: {
  reply: AwardCeremonyReply;
  step: CeremonyStep;
  revealed: boolean;
  userProgramId: Id;
}) {
  const eyebrow = step.scope === null ? "National" : reply.conference;
  if (isSingleStep(step) || step.kind === "coach_of_year") {
    const { winner, cards } = isSingleStep(step) ? singleStep(reply, step) : coachStep(reply, step);
    const open = revealed || cards.length === 1;
    return (
      <section className="ceremony-stage" key={step.key}>
        <span className="eyebrow">{eyebrow}</span>
        <h2 className="display">{step.label}</h2>
        {!winner ? (
          <p className="muted">Not awarded</p>
        ) : (
          <>
            <p className="ceremony-sub">{open ? "Winner" : `${cards.length} finalists`}</p>
            <div className="award-row">
              {cards.map((card, order) => {
                const won = "coach_id" in card ? card.rank === 1 : card.player_id === (winner as AwardEntry).player_id;
                const state = {
                  winner: open && won,
                  out: open && !won,
                  mine: card.program_id === userProgramId,
                  order,
                };
                return "coach_id" in card ? (
                  <CoachCard key={card.coach_id} coach={card} {...state} />
                ) : (
                  <PlayerAwardCard key={card.player_id} entry={card} {...state} />
                );
              })}
            </div>
          </>
        )}
      </section>
    );
  }
  return (
    <section className="ceremony-stage" key={step.key}>
      <span className="eyebrow">
        {eyebrow} · {step.label}
      </span>
      <TeamList
        entries={stepAwards(reply, step)}
        teams={step.kind === "all_american" ? 3 : 1}
        title={step.label}
        userProgramId={userProgramId}
      />
    </section>
  );
}
