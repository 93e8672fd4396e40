// The mountain of four places: full cards for the Rushmore view, compact ones for the
// head of a program's history.
import type { ReactNode } from "react";
import { Button } from "../../controls/Button";
import { faceFromKey, Portrait, schoolMark } from "../../portrait";
import { PlayerLink } from "../../frame/ProfileProvider";
import { ProgramLink } from "../../frame/ProgramLink";
import { PositionTag } from "../../controls/Rating";
import { teamThemeStyle } from "../../frame/theme";
import type { RushmoreFace } from "./rushmoreTypes";
import {
  honorsList,
  legacyNumber,
  nameParts,
  QUALIFY_LINE,
  SCOPE_LEGACY_TIP,
  warText,
  yearsText,
} from "./rushmoreText";

export const PLACES = 4;
/** Portraits are drawn at senior age. */
const SENIOR = 4;

/** What an editable mountain lets the coach do; `busy` while a change runs. */
export interface MountainEdit {
  busy: boolean;
  onPick: () => void;
  onReplace: (face: RushmoreFace) => void;
  onReset: (face: RushmoreFace) => void;
}

export function FacePortrait({ face, size, backdrop = false }: { face: RushmoreFace; size: number; backdrop?: boolean }) {
  return (
    <Portrait
      face={faceFromKey(face.face_key)}
      colors={face.colors}
      mark={schoolMark(face.school)}
      year={SENIOR}
      size={size}
      backdrop={backdrop}
      title={face.name}
      className="rushmore-portrait"
    />
  );
}

export function FaceName({ face }: { face: RushmoreFace }) {
  const [first, last] = nameParts(face.name);
  return (
    <PlayerLink id={face.player_id}>
      <span className="rushmore-name">
        <span>{first}</span> <b>{last}</b>
      </span>
    </PlayerLink>
  );
}

function Honors({ honors }: { honors: readonly string[] }) {
  if (honors.length === 0) return null;
  return (
    <ul className="rushmore-honors">
      {honors.map((h) => (
        <li key={h}>{h}</li>
      ))}
    </ul>
  );
}

/** "84 Legacy · 7.2 WAR" and the first two honours, as the compact and carving cards show them. */
export function CompactFigures({ face }: { face: RushmoreFace }) {
  const honors = honorsList(face).slice(0, 2);
  return (
    <>
      <div className="rushmore-line">
        <span className="num">{legacyNumber(face)}</span> Legacy · <span className="num">{warText(face)}</span> WAR
      </div>
      <Honors honors={honors} />
    </>
  );
}

function Band({ place, children }: { place: number; children?: ReactNode }) {
  return (
    <div className="rushmore-band">
      <span className="rushmore-place num">{place}</span>
      <span className="rushmore-band-text">{children}</span>
    </div>
  );
}

function faceFoot(face: RushmoreFace): string {
  if (face.picked_by !== null) return `Coach's pick · ${face.picked_by}`;
  if (face.carved !== null) return `Carved ${face.carved}`;
  return "";
}

function FullCard({ place, face, schools, edit }: { place: number; face: RushmoreFace; schools: boolean; edit?: MountainEdit }) {
  const honors = honorsList(face);
  const picked = face.picked_by !== null;
  return (
    <article className="rushmore-card" style={teamThemeStyle(face.colors)} aria-label={`Place ${place}`}>
      <Band place={place}>
        {schools ? (
          <ProgramLink id={face.program_id} bare>
            {face.school}
          </ProgramLink>
        ) : (
          yearsText(face)
        )}
      </Band>
      <FacePortrait face={face} size={132} backdrop />
      <div className="rushmore-who">
        <div className="rushmore-pos">
          <PositionTag position={face.position} />
          {schools && <span className="muted num">{yearsText(face)}</span>}
        </div>
        <FaceName face={face} />
      </div>
      <div className="rushmore-figures">
        <div title={SCOPE_LEGACY_TIP}>
          <b className="num">{legacyNumber(face)}</b>
          <span>Legacy</span>
        </div>
        <div>
          <b className="num">{warText(face)}</b>
          <span>WAR</span>
        </div>
        <div>
          <b className="num">{face.seasons}</b>
          <span>Seasons</span>
        </div>
      </div>
      <Honors honors={honors} />
      <div className="rushmore-foot">
        <span className="faint">{faceFoot(face)}</span>
        {edit && (
          <span className="rushmore-actions">
            {picked && (
              <Button variant="quiet" size="sm" busy={edit.busy} onClick={() => edit.onReset(face)}>
                Reset
              </Button>
            )}
            <Button size="sm" disabled={edit.busy} onClick={() => edit.onReplace(face)}>
              Replace
            </Button>
          </span>
        )}
      </div>
    </article>
  );
}

function VacantCard({ place, edit }: { place: number; edit?: MountainEdit }) {
  return (
    <article className="rushmore-card is-vacant" aria-label={`Place ${place}`}>
      <Band place={place}>Vacant</Band>
      <div className="rushmore-portrait is-empty" aria-hidden="true" />
      <p className="rushmore-qualify faint">{QUALIFY_LINE}</p>
      {edit && (
        <div className="rushmore-foot">
          <span />
          <Button size="sm" disabled={edit.busy} onClick={edit.onPick}>
            Pick
          </Button>
        </div>
      )}
    </article>
  );
}

function CompactCard({ place, face }: { place: number; face: RushmoreFace }) {
  return (
    <article className="rushmore-card is-compact" style={teamThemeStyle(face.colors)} aria-label={`Place ${place}`}>
      <Band place={place}>{yearsText(face)}</Band>
      <FacePortrait face={face} size={84} />
      <div className="rushmore-who">
        <PositionTag position={face.position} />
        <FaceName face={face} />
      </div>
      <CompactFigures face={face} />
    </article>
  );
}

function CompactVacant({ place }: { place: number }) {
  return (
    <article className="rushmore-card is-compact is-vacant" aria-label={`Place ${place}`}>
      <Band place={place}>Vacant</Band>
    </article>
  );
}

/**
 * A mountain titled "<title> · Mount Rushmore" with exactly four places, the faces in
 * the given order and vacant cards after them. `schools` shows each face's school (the
 * national and conference mountains); `edit` adds the coach's controls to full cards.
 */
export function MountainCards({
  title,
  faces,
  compact = false,
  schools = false,
  edit,
}: {
  title: string;
  faces: readonly RushmoreFace[];
  compact?: boolean;
  schools?: boolean;
  edit?: MountainEdit;
}) {
  const places = Array.from({ length: PLACES }, (_, i) => {
    const place = i + 1;
    const face = faces[i];
    if (compact) {
      return face ? <CompactCard key={place} place={place} face={face} /> : <CompactVacant key={place} place={place} />;
    }
    return face ? (
      <FullCard key={place} place={place} face={face} schools={schools} edit={edit} />
    ) : (
      <VacantCard key={place} place={place} edit={edit} />
    );
  });
  return (
    <section className={compact ? "rushmore is-compact" : "rushmore"} aria-label={`${title} · Mount Rushmore`}>
      <h3 className="rushmore-title">{title} · Mount Rushmore</h3>
      <div className="rushmore-places">{places}</div>
    </section>
  );
}
