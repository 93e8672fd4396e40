// The school directory and the small components that show a school's colours.
import { createContext, useCallback, useContext, useMemo, type CSSProperties, type ReactNode } from "react";
import type { Id } from "./api";
import { teamThemeStyle, type SchoolColors } from "./theme";

export interface School {
  id: Id;
  colors: SchoolColors;
  prestige?: number;
  school: string;
  [field: string]: unknown;
}

const Directory = createContext<ReadonlyMap<Id, School>>(new Map());

export function SchoolDirectory({ schools, children }: { schools: readonly School[]; children: ReactNode }) {
  const map = useMemo(() => new Map(schools.map((s) => [s.id, s] as const)), [schools]);
  return <Directory.Provider value={map}>{children}</Directory.Provider>;
}

export function useSchool(id: Id | null | undefined): School | undefined {
  const directory = useContext(Directory);
  return id === null || id === undefined ? undefined : directory.get(id);
}

export function useSchoolTheme(): (id: Id | null | undefined) => CSSProperties | undefined {
  const directory = useContext(Directory);
  return useCallback(
    (id) => (id === null || id === undefined ? undefined : teamThemeStyle(directory.get(id)?.colors)),
    [directory],
  );
}

/** The school's own two colours, not the derived theme. */
export function SchoolSwatch({ colors, size }: { colors: SchoolColors; size?: "sm" }) {
  const style = { "--sw-a": colors.primary, "--sw-b": colors.secondary } as CSSProperties;
  return <span className={size ? `school-swatch ${size}` : "school-swatch"} style={style} aria-hidden="true" />;
}

export function SchoolMark({ id }: { id: Id | null | undefined }) {
  const school = useSchool(id);
  return school ? <SchoolSwatch colors={school.colors} size="sm" /> : null;
}

export function SchoolName({ id, children }: { id: Id | null | undefined; children: ReactNode }) {
  return (
    <span className="school-name">
      <SchoolMark id={id} />
      {children}
    </span>
  );
}

export function SchoolScope({ colors, children }: { colors: SchoolColors | null | undefined; children: ReactNode }) {
  return (
    <div className="school-scope" style={teamThemeStyle(colors)}>
      {children}
    </div>
  );
}
