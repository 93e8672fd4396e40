// The small mountain at the head of a program's history: shown only once it has a face.
import { api, type Id } from "../../frame/api";
import { useLoad } from "../../frame/useLoad";
import { MountainCards } from "./MountainCards";
import type { Mountain } from "./rushmoreTypes";

export function ProgramMountain({ programId, school, version }: { programId: Id; school: string; version: number }) {
  const mountain = useLoad(() => api.rushmore<Mountain>({ kind: "program", id: programId }), [programId, version]);
  const faces = mountain.data?.faces ?? [];
  if (faces.length === 0) return null;
  return <MountainCards title={school} faces={faces} compact />;
}
