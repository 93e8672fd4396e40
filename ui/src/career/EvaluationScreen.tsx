// The Season Review's last task: the athletic director's verdict on the season,
// job security, coach points, conference invitations, job offers and the carousel.
import { useEffect, useState } from "react";
import { api, type GameState } from "../frame/api";
import { ErrorText, Skeleton } from "../frame/feedback";
import { formatOrdinal, formatSigned } from "../format/format";
import { DetailPanel, FrameBody, Page, PageHeader, Section } from "../frame/layout";
import { ProgramLink } from "../frame/ProgramLink";
import { StatTile, Tiles } from "../controls/Tiles";
import { useToast } from "../dialogs/toasts";
import { useKeptLoad } from "../frame/useKeptLoad";
import type { ShellScreenProps } from "../frame/shell/types";
import {
  departureLabels,
  finishLabel,
  formatGradeTenth,
  goalShort,
  plural,
  securityLabels,
  toneClass,
  verdictLabels,
} from "./careerLabels";
import type { CarouselEntry, CoachRatings, EvaluationReply, JobOffer, Invite } from "./careerTypes";
import { CoachLink } from "./CoachProfile";
import { CoachRatingsWidget } from "./CoachRatingsWidget";
import { InviteCard, OfferCard } from "./EvaluationCards";
import { SecurityMeter } from "./SecurityMeter";
import "./career.css";

function verdictSentence(e: EvaluationReply): string {
  if (e.moved_to) return `Hired by ${e.moved_to}.`;
  if (e.fired) return `Fired after ${e.seasons} ${e.seasons === 1 ? "season" : "seasons"} at ${e.school}.`;
  const base = verdictLabels[e.verdict].sentence;
  if (e.status === "danger") return `${base} ${e.firing ? "Next miss is a firing." : "Security at the bottom."}`;
  if (e.status === "hot_seat") return `${base} On the hot seat.`;
  return base;
}

function SeasonTiles({ e }: { e: EvaluationReply }) {
  const verdict = verdictLabels[e.verdict];
  const security = securityLabels[e.status];
  const change = e.security - e.security_before;
  const result = [finishLabel(e.finish), e.rpi !== null ? `RPI ${formatOrdinal(e.rpi)}` : ""].filter(Boolean).join(" · ");
  const part = e.recruiting;
  return (
    <Tiles columns={4}>
      <StatTile
        label="Season score"
        value={
          <>
            {Math.round(e.score)} <span className="faint">/ {Math.round(e.expectation)}</span>
          </>
        }
        sub={<span className={toneClass(verdict.tone)}>{`${formatGradeTenth(e.grade)} grade`}</span>}
      />
      <StatTile label="Mandate" value={goalShort(e.goal)} sub={result || "No postseason"} />
      <StatTile
        label="Recruiting"
        value={e.class_rank === null ? "—" : `${formatOrdinal(e.class_rank)} class`}
        sub={
          e.class_rank === null || e.expected_class_rank === null ? (
            "Not your class"
          ) : (
            <>
              {`Expected ${formatOrdinal(e.expected_class_rank)}`}
              {part !== null && part !== 0 && (
                <>
                  {" · "}
                  <span className={part > 0 ? "good" : "bad"}>{formatGradeTenth(part)}</span>
                </>
              )}
            </>
          )
        }
      />
      <StatTile
        label="Job security"
        value={
          <>
            {e.security} <span className={["status-word", toneClass(security.tone)].filter(Boolean).join(" ")}>{security.label}</span>
          </>
        }
        sub={change === 0 ? "No change" : <span className={change > 0 ? "good" : "bad"}>{formatSigned(change)}</span>}
      />
    </Tiles>
  );
}

function Carousel({ entries }: { entries: readonly CarouselEntry[] }) {
  return (
    <DetailPanel>
      <Section label="Coaching carousel" count={entries.length}>
        {entries.length === 0 ? (
          <p className="faint">No changes</p>
        ) : (
          <ul className="carousel-list">
            {entries.map((c) => (
              <li key={`${c.program_id}:${c.coach_id}`} className={c.yours ? "carousel-line yours" : "carousel-line"}>
                <span className="carousel-school">
                  <ProgramLink id={c.program_id}>{c.school}</ProgramLink>
                </span>
                <span className="carousel-coach">
                  <CoachLink id={c.coach_id}>{c.coach}</CoachLink>
                  {` · ${plural(c.seasons, "season", "seasons")}`}
                </span>
                <span className="num">{c.prestige}</span>
                <span className={c.departure === "fired" ? "bad" : undefined}>{departureLabels[c.departure]}</span>
              </li>
            ))}
          </ul>
        )}
      </Section>
    </DetailPanel>
  );
}

function invitesText(e: EvaluationReply): string {
  if (e.invites.next !== null) return `No invites until ${e.invites.next}.`;
  if (e.invites.champion) return "No invites.";
  return "Win the conference to draw invites.";
}

export function EvaluationScreen({ eyebrow, actions, version, colors, onGame, onChange, onRevealed }: ShellScreenProps) {
  const { data: e, error, set } = useKeptLoad(() => api.evaluation<EvaluationReply>(), String(version));
  const shown = e !== undefined && e !== null;
  useEffect(() => {
    if (shown) onRevealed(["evaluation"]);
  }, [shown, onRevealed]);
  const [busy, setBusy] = useState<string | null>(null);
  const [failure, setFailure] = useState<unknown>(null);
  const toast = useToast();

  const header = (
    <PageHeader eyebrow={eyebrow} title="Evaluation">
      {actions}
    </PageHeader>
  );
  if (!e) {
    return (
      <FrameBody school={colors}>
        <Page>
          {header}
          {error ? <ErrorText error={error} /> : <Skeleton />}
        </Page>
      </FrameBody>
    );
  }

  const take = (key: string, run: () => Promise<GameState>, done: () => void) => {
    setBusy(key);
    setFailure(null);
    run().then(
      (state) => {
        setBusy(null);
        done();
        onGame(state);
      },
      (err: unknown) => {
        setBusy(null);
        setFailure(err);
      },
    );
  };
  const takeOffer = (o: JobOffer) =>
    take(`offer:${o.program_id}`, () => api.acceptOffer<GameState>(o.program_id), () =>
      toast({ title: `Hired by ${o.school}`, body: `${o.conference} · Prestige ${o.prestige}`, tone: "good", kind: "result" }),
    );
  const joinInvite = (i: Invite) =>
    take(`invite:${i.conference_id}`, () => api.acceptInvite<GameState>(i.conference_id), () =>
      toast({
        title: `Joined the ${i.abbrev}`,
        body: `${i.swap_school} moves to the ${e.invites.from}`,
        tone: "good",
        kind: "result",
      }),
    );
  const placed = (coach: CoachRatings) => {
    set({ ...e, coach });
    onChange();
  };

  const verdict = verdictLabels[e.verdict];
  const bandTone = e.moved_to ? "good" : e.fired ? "bad" : verdict.tone;
  const heading = e.moved_to ? "New Job" : e.fired ? "Fired" : verdict.label;
  const waiting = e.fired && !e.moved_to;
  const lastGrades = e.grades.map((g, i) => (
    <span key={i}>
      {i > 0 && " · "}
      <span className={g >= 0 ? "good" : "bad"}>{formatGradeTenth(g)}</span>
    </span>
  ));

  return (
    <FrameBody school={colors} detail={<Carousel entries={e.carousel} />}>
      <Page className="evaluation">
        {header}
        {(failure ?? error) ? <ErrorText error={failure ?? error} /> : null}
        <section className={`verdict-band ${bandTone}`}>
          <span className="eyebrow">{`${e.year} · ${e.school} · Season ${e.seasons}`}</span>
          <h2 className="display">{heading}</h2>
          <p>{verdictSentence(e)}</p>
        </section>
        <SeasonTiles e={e} />
        <Section label="Job security">
          <SecurityMeter value={e.security} before={e.security_before} />
          <p className="security-note">
            Last four grades, newest weighted most: {lastGrades}
            {!e.firing && " · Firing is off in this save."}
          </p>
        </Section>
        <Section
          label="Coach ratings"
          actions={
            e.points > 0 ? <span className="good">{`+${e.points} points earned`}</span> : <span className="faint">No points earned</span>
          }
        >
          <CoachRatingsWidget coach={e.coach} onPlaced={placed} />
        </Section>
        {e.invites.on && !e.fired && (
          <Section label="Conference invites" count={e.invites.invites.length}>
            {e.invites.invites.length === 0 ? (
              <p className="faint">{invitesText(e)}</p>
            ) : (
              <div className="career-cards">
                {e.invites.invites.map((i) => (
                  <InviteCard
                    key={i.conference_id}
                    invite={i}
                    from={e.invites.from}
                    disabled={busy !== null || e.moved_to !== null}
                    busy={busy === `invite:${i.conference_id}`}
                    onJoin={() => joinInvite(i)}
                  />
                ))}
              </div>
            )}
          </Section>
        )}
        <Section label={waiting ? "Offers · Take one to continue" : "Offers"} count={e.offers.length}>
          {e.offers.length === 0 ? (
            <p className="faint">No offers.</p>
          ) : (
            <div className="career-cards">
              {e.offers.map((o) => (
                <OfferCard
                  key={o.program_id}
                  offer={o}
                  from={e.school}
                  disabled={busy !== null}
                  busy={busy === `offer:${o.program_id}`}
                  onTake={() => takeOffer(o)}
                />
              ))}
            </div>
          )}
        </Section>
      </Page>
    </FrameBody>
  );
}
