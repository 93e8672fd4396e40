// The end-of-season awards ceremony: national awards, then the user's conference, one
// step at a time, ending on a summary that a second visit opens on.
import { useEffect, useMemo, useRef, useState } from "react";
import { api } from "../frame/api";
import { Button } from "../controls/Button";
import { ErrorText, Skeleton } from "../frame/feedback";
import { FrameBody, Page, PageHeader } from "../frame/layout";
import type { ShellScreenProps } from "../frame/shell/types";
import { readStored, writeStored } from "../frame/storage";
import { useLoad } from "../frame/useLoad";
import type { AwardCeremonyReply } from "./awardTypes";
import { CeremonySide } from "./CeremonySide";
import { CeremonyStage } from "./CeremonyStage";
import { CeremonySummary } from "./CeremonySummary";
import { ceremonySteps, needsAnnouncement, shownKey } from "./ceremonySteps";

export function AwardsScreen({
  saveId,
  year,
  programId,
  eyebrow,
  actions,
  version,
  colors,
  openConference,
  onRevealed,
}: ShellScreenProps) {
  const { data: reply, error } = useLoad(() => api.awardCeremony<AwardCeremonyReply>(year), `${year}:${version}`);
  const steps = useMemo(() => (reply ? ceremonySteps(reply.conference_id) : []), [reply]);
  const [index, setIndex] = useState<number | null>(null);
  const [revealed, setRevealed] = useState<ReadonlySet<string>>(new Set());
  const primary = useRef<HTMLButtonElement>(null);
  const key = shownKey(saveId, year);

  useEffect(() => {
    if (!reply) return;
    if (readStored(key) === "1") {
      const all = ceremonySteps(reply.conference_id);
      setRevealed(new Set(all.map((s) => s.key)));
      setIndex(all.length);
    } else {
      setIndex((i) => i ?? 0);
    }
  }, [reply, key]);

  const summary = index !== null && index >= steps.length && steps.length > 0;
  useEffect(() => {
    if (summary) writeStored(key, "1");
  }, [summary, key]);
  useEffect(() => {
    primary.current?.focus({ preventScroll: true });
  }, [index, revealed]);
  // The steps whose winners are in view: revealed ones, and the one on stage when it needs no announcement.
  useEffect(() => {
    if (!reply || index === null) return;
    const step = steps[index];
    const onStage = step && !needsAnnouncement(reply, step, revealed) ? [step.key] : [];
    onRevealed([...revealed, ...onStage]);
  }, [reply, steps, index, revealed, onRevealed]);

  const title = `${year} Awards`;
  if (!reply || index === null) {
    return (
      <FrameBody school={colors}>
        <Page>
          <PageHeader eyebrow={eyebrow} title="Awards">
            {actions}
          </PageHeader>
          {error ? <ErrorText error={error} /> : <Skeleton />}
        </Page>
      </FrameBody>
    );
  }

  const step = steps[index];
  const reveal = (...keys: string[]) => setRevealed((old) => new Set([...old, ...keys]));
  const go = (to: number) => setIndex(Math.min(to, steps.length));
  let toolbar;
  if (!step) {
    toolbar = (
      <Button
        ref={primary}
        variant="primary"
        onClick={() => {
          setRevealed(new Set());
          go(0);
        }}
      >
        Replay
      </Button>
    );
  } else {
    const next = steps[index + 1];
    toolbar = (
      <>
        <span className="ceremony-count">
          {index + 1} of {steps.length}
        </span>
        <Button
          onClick={() => {
            reveal(...steps.map((s) => s.key));
            go(steps.length);
          }}
        >
          Skip to Winners
        </Button>
        {needsAnnouncement(reply, step, revealed) ? (
          <>
            <Button
              onClick={() => {
                reveal(step.key);
                go(index + 1);
              }}
            >
              Skip
            </Button>
            <Button ref={primary} variant="primary" onClick={() => reveal(step.key)}>
              Announce Winner
            </Button>
          </>
        ) : (
          <Button
            ref={primary}
            variant="primary"
            onClick={() => {
              reveal(step.key);
              go(index + 1);
            }}
          >
            {next ? `Next: ${next.label}` : "All Winners"}
          </Button>
        )}
      </>
    );
  }

  return (
    <FrameBody
      school={colors}
      detail={
        <CeremonySide reply={reply} steps={steps} index={index} revealed={revealed} programId={programId} onJump={go} />
      }
    >
      <Page className="ceremony">
        <PageHeader eyebrow={eyebrow} title={title}>
          {toolbar}
          {actions}
        </PageHeader>
        {step ? (
          <CeremonyStage reply={reply} step={step} revealed={revealed.has(step.key)} userProgramId={programId} />
        ) : (
          <CeremonySummary
            reply={reply}
            steps={steps}
            programId={programId}
            onConference={() => openConference(reply.conference_id)}
          />
        )}
      </Page>
    </FrameBody>
  );
}
