// The faces a season's carving added, as the season reviews show them.
import { api, type Id } from "../../frame/api";
import { Section } from "../../frame/layout";
import { PlayerLink } from "../../frame/ProfileProvider";
import { ProgramLink } from "../../frame/ProgramLink";
import { PositionTag } from "../../controls/Rating";
import { teamThemeStyle } from "../../frame/theme";
import { useLoad } from "../../frame/useLoad";
import { CompactFigures, FaceName, FacePortrait } from "./MountainCards";
import type { Carving } from "./rushmoreTypes";
import { MIDDLE_DOT, yearsText } from "./rushmoreText";

export interface StripCard {
  entry: Carving;
  /** Titles of the player's other mountains this season. */
  also: string[];
}

/**
 * The own review keeps the program's carvings and those of its players elsewhere, one
 * card per player (his program entry first); the national review keeps the national and
 * conference carvings, one card each.
 */
export function stripCards(entries: readonly Carving[], programId: Id, own: boolean): StripCard[] {
  if (!own) return entries.filter((e) => e.scope !== "program").map((entry) => ({ entry, also: [] }));
  const kept = entries.filter((e) => e.scope === "program" || e.face.program_id === programId);
  const byPlayer = new Map<Id, Carving[]>();
  for (const e of kept) {
    const list = byPlayer.get(e.face.player_id);
    if (list) list.push(e);
    else byPlayer.set(e.face.player_id, [e]);
  }
  return [...byPlayer.values()].map((list) => {
    const entry = list.find((e) => e.scope === "program") ?? list[0];
    return { entry, also: list.filter((e) => e !== entry).map((e) => e.title) };
  });
}

function CarvingCard({ card }: { card: StripCard }) {
  const { entry, also } = card;
  const f = entry.face;
  return (
    <article className="rushmore-card is-compact is-carved" style={teamThemeStyle(f.colors)} aria-label={f.name}>
      <div className="rushmore-band">
        {entry.rank !== null && <span className="rushmore-place num">{entry.rank}</span>}
        <span className="rushmore-band-text">{entry.title}</span>
      </div>
      <FacePortrait face={f} size={84} />
      <div className="rushmore-who">
        <div className="rushmore-pos">
          <PositionTag position={f.position} />
          {entry.scope !== "program" && <ProgramLink id={f.program_id}>{f.school}</ProgramLink>}
          <span className="muted num">{yearsText(f)}</span>
        </div>
        <FaceName face={f} />
      </div>
      <CompactFigures face={f} />
      <div className="rushmore-foot">
        <span>
          {entry.replaced_id === null ? (
            "Open slot"
          ) : (
            <>
              {"Replaces "}
              <PlayerLink id={entry.replaced_id}>{entry.replaced ?? ""}</PlayerLink>
            </>
          )}
        </span>
        {also.length > 0 && <span className="rushmore-also">Also {also.join(MIDDLE_DOT)}</span>}
      </div>
    </article>
  );
}

export function CarvedStrip({
  year,
  programId,
  own,
  version,
}: {
  year: number;
  /** The user's program. */
  programId: Id;
  /** The user's own Team Review rather than the National Review. */
  own: boolean;
  version: number;
}) {
  const carvings = useLoad(() => api.rushmoreCarvings<Carving[]>(year), [year, version]);
  if (!carvings.data) return null;
  const cards = stripCards(carvings.data, programId, own);
  if (cards.length === 0) return null;
  return (
    <Section label="Carved · Mount Rushmore" count={cards.length}>
      <div className="rushmore-strip">
        {cards.map((card) => (
          <CarvingCard key={`${card.entry.scope}-${card.entry.face.player_id}`} card={card} />
        ))}
      </div>
    </Section>
  );
}
