// The faces a season carved on Mount Rushmore, as the season reviews show them:
// the nation's and the user's conference's, or those that concern the user's program.
import { api, type Id } from "../../frame/api";
import { Section } from "../../frame/layout";
import { PlayerLink } from "../../frame/ProfileProvider";
import { ProgramLink } from "../../frame/ProgramLink";
import { PositionTag } from "../../frame/Rating";
import { teamThemeStyle } from "../../frame/theme";
import { useLoad } from "../../frame/useLoad";
import { careerYears, faceHonors, faceLine, type MountainFace } from "../program/faceText";
import { FacePortrait } from "../program/ProgramMountain";
import "../program/programHistory.css";

/** One entry of `rushmore_carvings`. */
export interface Carving {
  scope: "national" | "conference" | "program";
  scope_id: Id;
  title: string;
  rank: number | null;
  face: MountainFace;
  replaced_id: Id | null;
  replaced: string | null;
}

export interface CarvingCard {
  carving: Carving;
  /** The titles of the player's other mountains of the year. */
  also: string[];
}

/**
 * The cards of a review. The user's own review keeps what concerns his program,
 * one card per player (his program mountain's entry first); the national one
 * keeps every carving off a program mountain.
 */
export function carvingCards(entries: readonly Carving[], programId: Id, own: boolean): CarvingCard[] {
  if (!own) return entries.filter((e) => e.scope !== "program").map((carving) => ({ carving, also: [] }));
  const kept = entries.filter((e) => e.scope === "program" || e.face.program_id === programId);
  const players = [...new Set(kept.map((e) => e.face.player_id))];
  return players.map((player) => {
    const his = kept.filter((e) => e.face.player_id === player);
    const shown = his.find((e) => e.scope === "program") ?? his[0]!;
    return { carving: shown, also: his.filter((e) => e !== shown).map((e) => e.title) };
  });
}

function Card({ carving, also }: CarvingCard) {
  const { face } = carving;
  const theme = teamThemeStyle(face.colors);
  return (
    <div className="mountain-face carving" style={theme}>
      <div className="mountain-band school-band" style={theme}>
        {carving.rank !== null && <span className="num">{carving.rank}</span>}
        <span>{carving.title}</span>
      </div>
      <FacePortrait face={face} />
      <div className="mountain-name">
        <PositionTag position={face.position} />
        {carving.scope !== "program" && <ProgramLink id={face.program_id}>{face.school}</ProgramLink>}
        <span className="faint">{careerYears(face.first, face.last)}</span>
      </div>
      <div className="mountain-name">
        <PlayerLink id={face.player_id}>{face.name}</PlayerLink>
      </div>
      <div className="muted">{faceLine(face)}</div>
      {faceHonors(face)
        .slice(0, 2)
        .map((h) => (
          <div key={h} className="faint mountain-honor">
            {h}
          </div>
        ))}
      <div className="carving-foot faint">
        {carving.replaced_id === null ? (
          "Open slot"
        ) : (
          <>
            Replaces <PlayerLink id={carving.replaced_id}>{carving.replaced ?? ""}</PlayerLink>
          </>
        )}
        {also.length > 0 && <div>Also {also.join(" · ")}</div>}
      </div>
    </div>
  );
}

export function CarvedStrip({ year, programId, own, version }: { year: number; programId: Id; own: boolean; version: number }) {
  const { data } = useLoad(() => api.rushmoreCarvings<Carving[]>(year), [year, version]);
  if (!data) return null;
  const cards = carvingCards(data, programId, own);
  if (cards.length === 0) return null;
  return (
    <Section label="Carved · Mount Rushmore" count={cards.length}>
      <div className="mountain compact carvings">
        {cards.map((c) => (
          <Card key={`${c.carving.scope}:${c.carving.face.player_id}`} {...c} />
        ))}
      </div>
    </Section>
  );
}
