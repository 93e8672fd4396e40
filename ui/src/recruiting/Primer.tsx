// The two primers that explain recruiting and signing day the first time the
// user meets them, page by page, with their illustrations.
import { useEffect, useState } from "react";
import { api, type Id } from "../frame/api";
import { Button } from "../controls/Button";
import { Modal } from "../dialogs/Modal";
import { readStored, writeStored } from "../frame/storage";
import { PrimerArt, sampleSchools, type Sample } from "./PrimerArt";
import type { ProgramListing } from "./types";

export type PrimerKind = "recruiting" | "signing";

export const primerLabels: Record<PrimerKind, string> = {
  recruiting: "How recruiting works",
  signing: "How Signing Day works",
};

export const primerPages: Record<PrimerKind, ReadonlyArray<{ title: string; text: string }>> = {
  recruiting: [
    {
      title: "No Offers",
      text: "No scholarship offers. No early commitments. Every recruit ranks every school, and nobody signs until week 4 is over.",
    },
    {
      title: "Pitch",
      text: "Interest starts from distance, playing time and prestige. Pitches add to it. Pitch each recruit once a week; each coach has a set number of pitches.",
    },
    {
      title: "Targets",
      text: "Targets is your home base: who you're working, where you stand, who you haven't pitched this week. Anyone you pitch joins it. Add Suggested fills it with the recruits a staff in your place would chase.",
    },
    {
      title: "Scout",
      text: "Stars are the recruiting services' guess, and they miss. Scouting narrows his OVR and shows his potential. Recruits near campus show a rough range before you scout. Scouts are their own weekly budget.",
    },
    {
      title: "Four Weeks",
      text: "Rival staffs pitch too. His list moves every week until week 4 ends. Then it locks. Each new week opens with a report: leads you took, leads you lost, and who passed you.",
    },
    {
      title: "Then Signing Day",
      text: "He goes to the first school on his list with an open spot. If that school fills up with other players, he falls to the next school on his list. Second or third can still land him, so work more recruits than you have spots.",
    },
  ],
  signing: [
    { title: "His List", text: "Every recruit ranks every school. Your pitches moved you up his list." },
    {
      title: "Signing Day",
      text: "Signing runs in waves. Each wave, the first school on his list with an open roster spot can sign him.",
    },
    { title: "Sign or Pass", text: "The school at the front signs him or passes. A pass sends him down his list." },
    {
      title: "Your Call",
      text: "Sign and he's yours, and he takes a roster spot. Pass and he goes to the next school on his list.",
    },
    {
      title: "Save Your Spots",
      text: "Every signing uses a spot. Sign everyone who comes up and you'll have none left when a better recruit reaches the front. Pass on the ones you can do without and keep spots open for better recruits in later waves.",
    },
  ],
};

const seenKey = (kind: PrimerKind) => `${kind}-primer-seen`;
export const primerSeen = (kind: PrimerKind) => readStored(seenKey(kind)) === "1";

export interface PrimerProps {
  kind: PrimerKind;
  programId: Id;
  finishLabel: string;
  onClose: () => void;
}

export function Primer({ kind, programId, finishLabel, onClose }: PrimerProps) {
  const [page, setPage] = useState(0);
  const [schools, setSchools] = useState<Sample[] | null>(null);
  const pages = primerPages[kind];
  const label = primerLabels[kind];
  const last = page === pages.length - 1;

  useEffect(() => {
    let current = true;
    api.listPrograms<ProgramListing[]>().then(
      (programs) => current && setSchools(sampleSchools(programs, programId)),
      () => undefined,
    );
    return () => {
      current = false;
    };
  }, [programId]);

  const close = () => {
    writeStored(seenKey(kind), "1");
    onClose();
  };
  const forward = () => (last ? close() : setPage((p) => p + 1));

  useEffect(() => {
    const onKey = (event: KeyboardEvent) => {
      if (event.target instanceof HTMLButtonElement) return;
      if (event.key === "Enter" || event.key === "ArrowRight") {
        event.preventDefault();
        forward();
      } else if (event.key === "ArrowLeft" && page > 0) {
        event.preventDefault();
        setPage((p) => p - 1);
      }
    };
    document.addEventListener("keydown", onKey);
    return () => document.removeEventListener("keydown", onKey);
  });

  const shown = pages[page]!;
  return (
    <Modal label={label} className="primer" onClose={close}>
      <header>
        <span className="eyebrow">
          {label} · {page + 1}/{pages.length}
        </span>
        <h2 className="title">{shown.title}</h2>
        <p>{shown.text}</p>
      </header>
      {schools && <PrimerArt key={page} kind={kind} page={page} schools={schools} />}
      <footer className="ws-foot">
        <span className="primer-dots" aria-hidden="true">
          {pages.map((_, i) => (
            <span key={i} className={i === page ? "on" : undefined} />
          ))}
        </span>
        <span className="primer-buttons">
          {page > 0 && <Button onClick={() => setPage((p) => p - 1)}>Back</Button>}
          <Button variant="primary" onClick={forward}>
            {last ? finishLabel : "Next"}
          </Button>
        </span>
      </footer>
    </Modal>
  );
}
