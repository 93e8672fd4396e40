// The program's Mount Rushmore as four compact cards at the head of its history;
// nothing while the mountain is empty or could not be read.
import { api, type Id } from "../../frame/api";
import { Section } from "../../frame/layout";
import { PlayerLink } from "../../frame/ProfileProvider";
import { PositionTag } from "../../frame/Rating";
import { faceFromKey, Portrait, schoolMark } from "../../frame/portrait";
import { teamThemeStyle } from "../../frame/theme";
import { useLoad } from "../../frame/useLoad";
import { careerYears, faceHonors, faceLine, type MountainFace } from "./faceText";

/** A face drawn at senior age, 84 pixels. */
export function FacePortrait({ face }: { face: MountainFace }) {
  return (
    <Portrait
      face={faceFromKey(face.face_key)}
      colors={face.colors}
      mark={schoolMark(face.school)}
      year={4}
      size={84}
      backdrop
      title={face.name}
    />
  );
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
      <FacePortrait face={face} />
      <div className="mountain-name">
        <PositionTag position={face.position} /> <PlayerLink id={face.player_id}>{face.name}</PlayerLink>
      </div>
      <div className="muted">
        {faceLine(face)}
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

interface MountainReply {
  faces: MountainFace[];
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
