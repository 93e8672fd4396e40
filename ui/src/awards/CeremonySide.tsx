// The ceremony's side panel: every step with its winner once revealed, and the honors
// of the user's program so far.
import type { Id } from "../frame/api";
import { EM_DASH } from "../format/format";
import { DetailPanel, Section } from "../frame/layout";
import { PlayerLink } from "../frame/ProfileProvider";
import { awardLabel, awardNames } from "./awardLabels";
import type { AwardCeremonyReply } from "./awardTypes";
import { coachWins, isSingleStep, stepAwards, stepWinner, type CeremonyStep } from "./ceremonySteps";

interface Honoree {
  player_id: Id;
  name: string;
  labels: string[];
}

/** The user's players with awards in the given steps, each with his award labels. */
export function programHonorees(reply: AwardCeremonyReply, steps: readonly CeremonyStep[], programId: Id): Honoree[] {
  const byPlayer = new Map<Id, Honoree>();
  for (const step of steps) {
    for (const e of stepAwards(reply, step)) {
      if (e.program_id !== programId) continue;
      const honoree = byPlayer.get(e.player_id) ?? { player_id: e.player_id, name: e.name, labels: [] };
      honoree.labels.push(awardLabel(e));
      byPlayer.set(e.player_id, honoree);
    }
  }
  return [...byPlayer.values()];
}

export function CeremonySide({
  reply,
  steps,
  index,
  revealed,
  programId,
  onJump,
}: {
  reply: AwardCeremonyReply;
  steps: readonly CeremonyStep[];
  index: number;
  revealed: ReadonlySet<string>;
  programId: Id;
  onJump: (index: number) => void;
}) {
  const summary = index >= steps.length;
  const shown = steps.filter((s) => revealed.has(s.key));
  const honorees = programHonorees(reply, shown, programId);
  const coaches = coachWins(reply, shown, programId);
  const list = (scope: "national" | "conference") => (
    <ol className="ceremony-steps">
      {steps.map((step, i) => {
        if ((step.scope === null) !== (scope === "national")) return null;
        const winner = revealed.has(step.key) ? stepWinner(reply, step) : null;
        const done = revealed.has(step.key);
        let mark;
        if (!done) mark = <span className="muted">{EM_DASH}</span>;
        else if (winner) mark = <span className={winner.program_id === programId ? "mine" : undefined}>{winner.name}</span>;
        else if (step.kind === "coach_of_year" || isSingleStep(step))
          mark = <span className="muted">{EM_DASH}</span>;
        else mark = "✓";
        return (
          <li key={step.key}>
            <button type="button" className={i === index ? "ceremony-step on" : "ceremony-step"} aria-current={i === index || undefined} onClick={() => onJump(i)}>
              <span>{step.label}</span>
              {mark}
            </button>
          </li>
        );
      })}
    </ol>
  );
  return (
    <DetailPanel>
      <Section label="National">{list("national")}</Section>
      <Section label={reply.conference}>{list("conference")}</Section>
      {!summary && (
        <Section label="Your honors" count={honorees.length + coaches.length}>
          {honorees.length + coaches.length === 0 ? (
            <p className="muted">None yet</p>
          ) : (
            <ul className="ceremony-honors">
              {coaches.map(({ step, winner }) => (
                <li key={step.key}>
                  <b>{winner!.name}</b>
                  <span className="muted">
                    {step.scope === null ? "National" : "Conference"} {awardNames.coach_of_year}
                  </span>
                </li>
              ))}
              {honorees.map((h) => (
                <li key={h.player_id}>
                  <b>
                    <PlayerLink id={h.player_id}>{h.name}</PlayerLink>
                  </b>
                  {h.labels.map((l) => (
                    <span key={l} className="muted">
                      {l}
                    </span>
                  ))}
                </li>
              ))}
            </ul>
          )}
        </Section>
      )}
    </DetailPanel>
  );
}

