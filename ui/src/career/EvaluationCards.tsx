// The cards of the Evaluation screen: a job offer and a conference invitation.
import { ConferenceLink } from "../frame/ConferenceLink";
import { ConfirmButton } from "../controls/ConfirmButton";
import { formatMoney } from "../format/format";
import { KeyValues } from "../frame/layout";
import { ProgramLink } from "../frame/ProgramLink";
import { useSchoolTheme } from "../frame/school";
import { departureLabels, finishLabel } from "./careerLabels";
import type { Invite, JobOffer } from "./careerTypes";

function StatusWord({ status, taken }: { status: "accepted" | "declined"; taken: string }) {
  return status === "accepted" ? <span className="good">{taken}</span> : <span className="faint">Declined</span>;
}

export function OfferCard({
  offer,
  from,
  disabled,
  busy,
  onTake,
}: {
  offer: JobOffer;
  from: string;
  disabled: boolean;
  busy: boolean;
  onTake: () => void;
}) {
  const theme = useSchoolTheme();
  const finish = offer.finish === "none" ? "" : ` · ${finishLabel(offer.finish)}`;
  return (
    <article className="career-card offer-card" style={theme(offer.program_id)}>
      <div className="career-card-head">
        <span className="eyebrow">
          <ConferenceLink conference={offer.conference} />
        </span>
        <b>{offer.school}</b> <span>{offer.nickname}</span>
      </div>
      <KeyValues
        items={[
          ["Prestige", offer.prestige],
          ["Team OVR", offer.team_ovr],
          ["Last season", `${offer.w}-${offer.l}${finish}`],
          ["Opening", `Coach ${departureLabels[offer.opened].toLowerCase()}`],
        ]}
      />
      <div className="career-card-foot">
        <ProgramLink id={offer.program_id}>Team page</ProgramLink>
        {offer.status === "open" ? (
          <ConfirmButton
            variant="primary"
            size="sm"
            confirm={`Leave ${from} for ${offer.school}`}
            disabled={disabled}
            busy={busy}
            onConfirm={onTake}
          >
            Take Job
          </ConfirmButton>
        ) : (
          <StatusWord status={offer.status} taken="Accepted" />
        )}
      </div>
    </article>
  );
}

function Difference({ value, better }: { value: number; better: boolean }) {
  if (value === 0) return null;
  return <span className={better ? "good" : "bad"}> {formatMoney(value, { sign: true })}</span>;
}

export function InviteCard({
  invite,
  from,
  disabled,
  busy,
  onJoin,
}: {
  invite: Invite;
  from: string;
  disabled: boolean;
  busy: boolean;
  onJoin: () => void;
}) {
  const payoutChange = invite.payout - invite.current_payout;
  const travelChange = invite.travel - invite.current_travel;
  return (
    <article className="career-card invite-card">
      <span className="eyebrow">{`${invite.members} schools · Prestige ${invite.prestige.toFixed(1)}`}</span>
      <div className="career-card-head">
        <b>
          <ConferenceLink conference={invite.abbrev} conferenceId={invite.conference_id} />
        </b>{" "}
        <span>{invite.name}</span>
      </div>
      <KeyValues
        items={[
          [
            "Payout",
            <>
              {formatMoney(invite.payout)}
              <Difference value={payoutChange} better={payoutChange > 0} />
            </>,
          ],
          [
            "Travel",
            <>
              {formatMoney(invite.travel)}
              <Difference value={travelChange} better={travelChange < 0} />
            </>,
          ],
          [
            "Exit fee",
            <>
              {formatMoney(invite.exit_fee / 5)}
              <span className="faint"> a year × 5</span>
            </>,
          ],
          [
            "Swap",
            <>
              <ProgramLink id={invite.swap_id}>{invite.swap_school}</ProgramLink>
              {` to ${from}`}
            </>,
          ],
        ]}
      />
      <div className="career-card-foot">
        <ConferenceLink conference={invite.abbrev} conferenceId={invite.conference_id}>
          Conference page
        </ConferenceLink>
        {invite.status === "open" ? (
          <ConfirmButton
            variant="primary"
            size="sm"
            confirm={`Leave the ${from} for the ${invite.abbrev}`}
            disabled={disabled}
            busy={busy}
            onConfirm={onJoin}
          >
            Join
          </ConfirmButton>
        ) : (
          <StatusWord status={invite.status} taken="Joined" />
        )}
      </div>
    </article>
  );
}
