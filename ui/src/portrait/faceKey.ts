/** The fields of a player or recruit that name his face. */
export interface FaceKeyPerson {
  id: number | string;
  first_name: string;
  last_name: string;
  hometown: string;
  home_state: string;
}

/** The same form the native side sends as `face_key`, so a face never depends on its source. */
export function faceKey(p: FaceKeyPerson): string {
  return `${p.id}|${p.first_name} ${p.last_name}|${p.hometown}, ${p.home_state}`;
}

/** Award cards without a key use the id and the full name. */
export function awardFaceKey(playerId: number | string, name: string): string {
  return `${playerId}|${name}`;
}

const CLASS_YEARS: Record<string, number> = { IN: 0, FR: 1, SO: 2, JR: 3, SR: 4 };

/** Class code to the portrait's age index; anything unknown is drawn as a senior. */
export function classYearIndex(code: string | null | undefined): number {
  return code != null && Object.hasOwn(CLASS_YEARS, code) ? CLASS_YEARS[code] : 4;
}

/** The letters on a school's cap. */
export function schoolMark(name: string): string {
  if (/^[A-Z&]{2,3}$/.test(name)) return name;
  const capital = /[A-Z]/.exec(name);
  if (capital) return capital[0];
  return (Array.from(name)[0] ?? "").toUpperCase();
}
