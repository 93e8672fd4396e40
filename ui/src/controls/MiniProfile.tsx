// The player hover card: a link that shows a short profile after a moment,
// and the card's content built from a `player_profile` reply.
import { useEffect, useId, useLayoutEffect, useRef, useState, type ReactNode } from "react";
import { createPortal } from "react-dom";
import { hittingLabels, isPitcher, pitchingLabels, type Id } from "../frame/api";
import { formatInnings, formatPer27, formatRate, EN_DASH } from "../format/format";
import { placePopover, supportsPopover } from "./placePopover";
import { classYearIndex, faceFromKey, faceKey, Portrait, schoolMark } from "../portrait";
import { GradeBadge, Rating } from "./Rating";
import type { SchoolColors } from "../frame/theme";
import { UI_SCALE_EVENT } from "../frame/uiScale";

export interface ProfileSeason {
  year: number;
  batting?: {
    ab?: number;
    h?: number;
    doubles?: number;
    triples?: number;
    hr?: number;
    rbi?: number;
    bb?: number;
    hbp?: number;
    sf?: number;
    sb?: number;
  } | null;
  pitching?: { outs?: number; er?: number; so?: number; w?: number; l?: number; sv?: number } | null;
  w?: number;
  l?: number;
  war?: number | null;
}

/** One award of the player: its kind text (`player_of_year`, `all_american`, …) and year. */
export interface ProfileHonor {
  year: number;
  kind: string;
  conference: string | null;
  team: number;
}

/** The fields of a `player_profile` reply the hover card reads. */
export interface PlayerProfileData {
  id: Id;
  first_name: string;
  last_name: string;
  position: string;
  playing?: string | null;
  class: string;
  status: string;
  bats: string;
  throws: string;
  hometown: string;
  home_state: string;
  potential: string | null;
  ovr: number | null;
  ratings: number[] | null;
  program: { id: Id; school: string; colors: SchoolColors } | null;
  seasons: ProfileSeason[];
  honors?: ProfileHonor[];
}

export type ProfileLoader = (id: Id) => Promise<PlayerProfileData>;

const SHOW_DELAY_MS = 280;
const HIDE_DELAY_MS = 120;
const CARD_WIDTH = 310;

function Figures({ items }: { items: ReadonlyArray<readonly [string, ReactNode]> }) {
  return (
    <div className="player-mini-figures">
      {items.map(([term, value]) => (
        <div key={term}>
          <span>{term}</span>
          <b className="num">{value}</b>
        </div>
      ))}
    </div>
  );
}

export function MiniProfile({ profile }: { profile: PlayerProfileData }) {
  const pitcher = isPitcher(profile.position);
  const program = profile.program;
  const last = profile.seasons[profile.seasons.length - 1];
  const labels = pitcher ? pitchingLabels : hittingLabels;
  let seasonFigures: ReadonlyArray<readonly [string, ReactNode]> = [];
  if (last) {
    const b = last.batting ?? {};
    const p = last.pitching ?? {};
    seasonFigures = pitcher
      ? [
          ["W–L", `${p.w ?? last.w ?? 0}${EN_DASH}${p.l ?? last.l ?? 0}`],
          ["ERA", formatPer27(p.er ?? 0, p.outs ?? 0)],
          ["IP", formatInnings(p.outs ?? 0)],
          ["SO", p.so ?? 0],
        ]
      : [
          ["AVG", formatRate(b.h ?? 0, b.ab ?? 0)],
          ["HR", b.hr ?? 0],
          ["RBI", b.rbi ?? 0],
          ["SB", b.sb ?? 0],
        ];
  }
  return (
    <>
      <div className="player-mini-head">
        <Portrait
          face={faceFromKey(faceKey(profile))}
          colors={program?.colors ?? null}
          mark={program ? schoolMark(program.school) : null}
          year={classYearIndex(profile.class)}
          size={60}
        />
        <div>
          <b>
            {profile.first_name} {profile.last_name}
          </b>
          <div>{program?.school ?? "No program"}</div>
          <div>
            {profile.playing ?? profile.position} · {profile.class} · B/T {profile.bats}/{profile.throws}
          </div>
        </div>
      </div>
      <div className="player-mini-summary">
        <span>
          Overall <Rating value={profile.ovr} />
        </span>
        <span>
          Potential <GradeBadge grade={profile.potential} />
        </span>
      </div>
      {profile.ratings && (
        <div className="player-mini-ratings">
          <Figures items={profile.ratings.map((v, i) => [labels[i] ?? String(i), <Rating value={v} />] as const)} />
        </div>
      )}
      {last && (
        <div className="player-mini-season">
          <span className="eyebrow">{last.year} season</span>
          <Figures items={seasonFigures} />
        </div>
      )}
      <div className="player-mini-foot">
        <div>
          {profile.hometown}, {profile.home_state}
          {profile.status !== "rostered" && ` · ${profile.status}`}
        </div>
        <span>Click name for full profile</span>
      </div>
    </>
  );
}

export interface MiniProfileLinkProps {
  id: Id;
  load?: ProfileLoader | null;
  onOpen: () => void;
  children: ReactNode;
}

export function MiniProfileLink({ id, load, onOpen, children }: MiniProfileLinkProps) {
  const cardId = useId();
  const [shown, setShown] = useState(false);
  const [profile, setProfile] = useState<PlayerProfileData | null>(null);
  const [failed, setFailed] = useState(false);
  const link = useRef<HTMLButtonElement>(null);
  const card = useRef<HTMLDivElement>(null);
  const timer = useRef<number | null>(null);

  const clearTimer = () => {
    if (timer.current !== null) window.clearTimeout(timer.current);
    timer.current = null;
  };
  const later = (fn: () => void, ms: number) => {
    clearTimer();
    timer.current = window.setTimeout(fn, ms);
  };
  const hide = () => {
    clearTimer();
    setShown(false);
  };

  useEffect(() => clearTimer, []);
  useEffect(() => hide(), [id, load]);

  useEffect(() => {
    if (!shown || !load) return;
    let current = true;
    setProfile(null);
    setFailed(false);
    load(id).then(
      (reply) => current && setProfile(reply),
      () => current && setFailed(true),
    );
    return () => {
      current = false;
    };
  }, [shown, id, load]);

  useLayoutEffect(() => {
    const el = card.current;
    if (!shown || !el || !link.current) return;
    if (supportsPopover() && !el.matches(":popover-open")) el.showPopover();
    placePopover(el, link.current, CARD_WIDTH);
  }, [shown, profile, failed]);

  useEffect(() => {
    if (!shown) return;
    const onKey = (event: KeyboardEvent) => event.key === "Escape" && hide();
    window.addEventListener("keydown", onKey);
    window.addEventListener("scroll", hide, true);
    window.addEventListener("resize", hide);
    window.addEventListener(UI_SCALE_EVENT, hide);
    return () => {
      window.removeEventListener("keydown", onKey);
      window.removeEventListener("scroll", hide, true);
      window.removeEventListener("resize", hide);
      window.removeEventListener(UI_SCALE_EVENT, hide);
    };
  }, [shown]);

  const startShow = () => {
    if (load) later(() => setShown(true), SHOW_DELAY_MS);
  };

  return (
    <>
      <button
        ref={link}
        type="button"
        className="player-link"
        aria-describedby={shown ? cardId : undefined}
        onPointerEnter={startShow}
        onFocus={startShow}
        onPointerLeave={() => later(() => setShown(false), HIDE_DELAY_MS)}
        onBlur={hide}
        onClick={(event) => {
          event.stopPropagation();
          hide();
          onOpen();
        }}
      >
        {children}
      </button>
      {shown &&
        createPortal(
          <div
            ref={card}
            id={cardId}
            className="player-mini-profile"
            role="tooltip"
            popover={supportsPopover() ? "manual" : undefined}
            onPointerEnter={clearTimer}
            onPointerLeave={() => later(() => setShown(false), HIDE_DELAY_MS)}
          >
            {profile ? (
              <MiniProfile profile={profile} />
            ) : (
              <div className="player-mini-message">
                {failed ? "Profile unavailable. Click the name to try again." : "Loading player…"}
              </div>
            )}
          </div>,
          document.body,
        )}
    </>
  );
}
