// The League panel beside every step: what the new game will be, the
// realignment problems and the step buttons.
import type { FormEvent, ReactNode } from "react";
import type { Rules } from "../frame/api";
import { Button } from "../controls/Button";
import { ErrorText, Skeleton } from "../frame/feedback";
import { Field } from "../controls/Field";
import { EM_DASH } from "../format/format";
import { Icon } from "../controls/Icon";
import { DetailPanel, KeyValues } from "../frame/layout";
import { seasonGames } from "../season/postseason";

export interface SetupSummaryProps {
  /** The universe's name, or null without a detail. */
  universe: string | null;
  /** What was done to the universe here ("edited", "realigned"), or null. */
  change?: string | null;
  rowError: string | null;
  schools: number;
  /** Conferences in use, or tiers with promotion on (null while they load). */
  conferences: number | null;
  rules: Rules;
  problems: readonly string[];
  lastStep: boolean;
  nextLabel: string | null;
  onNext: () => void;
  onBack: (() => void) | null;
  saveName: string;
  onSaveName: (name: string) => void;
  canStart: boolean;
  creating: boolean;
  onStart: () => void;
  error: unknown;
}

export function SetupSummary(props: SetupSummaryProps) {
  const { rules, universe, problems } = props;
  const promotion = rules.promotion;

  let facts: ReactNode;
  if (universe !== null) {
    facts = (
      <KeyValues
        className="setup-facts"
        items={[
          [
            "Universe",
            <span className="setup-universe">
              <span title={universe}>{universe}</span>
              {props.change && <span className="setup-universe-change">{` · ${props.change}`}</span>}
            </span>,
          ],
          ["Schools", props.schools],
          [promotion > 0 ? "Tiers" : "Conferences", props.conferences ?? EM_DASH],
          ["Field", rules.field],
          ["Season", `${seasonGames(rules)} games`],
          ["Coach firing", rules.coach_firing ? "On" : "Off"],
          ["Promotion", promotion > 0 ? `${promotion} up, ${promotion} down` : "Off"],
          ["Conference invites", rules.conference_invites && promotion === 0 ? "On" : "Off"],
        ]}
      />
    );
  } else if (props.rowError !== null) {
    facts = <p className="bad">{props.rowError}</p>;
  } else {
    facts = <Skeleton rows={5} />;
  }

  const submit = (event: FormEvent) => {
    event.preventDefault();
    if (!props.lastStep) {
      if (universe !== null) props.onNext();
    } else if (props.canStart && !props.creating) {
      props.onStart();
    }
  };

  const foot = (
    <form className="setup-foot" onSubmit={submit}>
      {props.lastStep ? (
        <>
          <Field label="Save name">
            <input
              className="input"
              autoFocus
              value={props.saveName}
              onChange={(event) => props.onSaveName(event.target.value)}
            />
          </Field>
          <Button size="lg" variant="primary" type="submit" disabled={!props.canStart} busy={props.creating}>
            Start Game
          </Button>
        </>
      ) : (
        <Button size="lg" variant="primary" type="submit" disabled={universe === null}>
          Next: {props.nextLabel}
        </Button>
      )}
      {props.onBack && (
        <Button variant="quiet" onClick={props.onBack}>
          <Icon name="back" /> Back
        </Button>
      )}
      <ErrorText error={props.error} />
    </form>
  );

  return (
    <DetailPanel foot={foot}>
      <span className="eyebrow">League</span>
      {facts}
      {problems.length > 0 && (
        <ul className="setup-problems">
          {problems.map((p) => (
            <li key={p}>{p}</li>
          ))}
        </ul>
      )}
    </DetailPanel>
  );
}
