// The program's Mount Rushmore as four compact cards at the head of its history;
// nothing while the mountain is empty or could not be read.
import { api, type Id } from "../../frame/api";
import { EN_DASH } from "../../frame/format";
import { Section } from "../../frame/layout";
import { renameTerms } from "../../frame/naming";
import { PlayerLink } from "../../frame/ProfileProvider";
import { PositionTag } from "../../frame/Rating";
import { faceFromKey, Portrait, schoolMark } from "../../frame/portrait";
import { teamThemeStyle, type SchoolColors } from "../../frame/theme";
import { useLoad } from "../../frame/useLoad";
import { awardNames } from "../../awards/awardLabels";

export interface MountainFace {
  player_id: Id;
  name: string;
  position: string;
  school: string;
  colors: SchoolColors;
  face_key: string;
  first: number;
  last: number;
  war: number;
  score: number;
  honors: { kind: string; national: boolean; count: number }[];
  titles: number;
  omaha: number;
  best_year: number | null;
}

interface MountainReply {
  faces: MountainFace[];
}

export function careerYears(first: number, last: number): string {
  if (first === last) return String(first);
  return `${first}${EN_DASH}${String(last % 100).padStart(2, "0")}`;
}

function honorName(kind: string, national: boolean): string {
  const name = (awardNames as Record<string, string>)[kind] ?? kind;
  if (kind === "all_american" || kind === "all_conference" || national) return name;
  return `Conference ${name}`;
}

/** Every honour, then the title line. */
export function faceHonors(face: MountainFace): string[] {
  const out = face.honors.map((h) => `${h.count > 1 ? `${h.count}× ` : ""}${honorName(h.kind, h.national)}`);
  if (face.titles === 1 && face.best_year !== null) out.push(`${face.best_year} national champion`);
  else if (face.titles > 1) out.push(`${face.titles}× national champion`);
  else if (face.omaha > 0) out.push(`${face.omaha} ${renameTerms("CWS")} ${face.omaha === 1 ? "trip" : "trips"}`);
  return out;
}

function FaceCard({ place, face }: { place: number; face: MountainFace | undefined }) {
  if (!face) {
    return (
      <div className="mountain-face vacant">
        <div className="mountain-band">
          <span className="num">{place}</span>
        </div>
        <span className="faint">Vacant</span>
      </div>
    );
  }
  return (
    <div className="mountain-face" style={teamThemeStyle(face.colors)}>
      <div className="mountain-band school-band" style={teamThemeStyle(face.colors)}>
        <span className="num">{place}</span>
        <span>{careerYears(face.first, face.last)}</span>
      </div>
      <Portrait
        face={faceFromKey(face.face_key)}
        colors={face.colors}
        mark={schoolMark(face.school)}
        year={4}
        size={84}
        backdrop
        title={face.name}
      />
      <div className="mountain-name">
        <PositionTag position={face.position} /> <PlayerLink id={face.player_id}>{face.name}</PlayerLink>
      </div>
      <div className="muted">
        {Math.round(face.score * 100)} Legacy · {face.war.toFixed(1)} WAR
      </div>
      {faceHonors(face)
        .slice(0, 2)
        .map((h) => (
          <div key={h} className="faint mountain-honor">
            {h}
          </div>
        ))}
    </div>
  );
}

export function ProgramMountain({ programId, school, version }: { programId: Id; school: string; version: number }) {
  const { data } = useLoad(() => api.rushmore<MountainReply>({ kind: "program", id: programId }), [programId, version]);
  if (!data || data.faces.length === 0) return null;
  return (
    <Section label={`${school} · Mount Rushmore`}>
      <div className="mountain compact">
        {[1, 2, 3, 4].map((place) => (
          <FaceCard key={place} place={place} face={data.faces[place - 1]} />
        ))}
      </div>
    </Section>
  );
}
