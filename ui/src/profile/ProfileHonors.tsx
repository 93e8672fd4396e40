// The profile's honors table: one row per award kind, one column per season.
import { DataTable, type Column } from "../controls/DataTable";
import { Section } from "../frame/layout";
import { awardLabel, awardNames } from "../awards/awardLabels";
import type { CareerSeason, PlayerHonor } from "./profileTypes";

const KINDS = [
  "player_of_year",
  "pitcher_of_year",
  "all_american",
  "freshman_of_year",
  "gold_glove",
  "silver_slugger",
  "all_conference",
] as const;

const TEAM_SHORT = ["1st", "2nd", "3rd"];

function itemText(h: PlayerHonor): string {
  if (h.kind === "all_american") return TEAM_SHORT[h.team - 1] ?? "1st";
  return h.conference ?? "Nat'l";
}

/** The cell tooltip: one line per honor. */
export function honorTitle(honors: readonly PlayerHonor[]): string {
  return honors.map(awardLabel).join("\n");
}

interface HonorRow {
  kind: string;
  byYear: Map<number, PlayerHonor[]>;
}

export function ProfileHonors({ honors, seasons }: { honors: readonly PlayerHonor[]; seasons: readonly CareerSeason[] }) {
  if (honors.length === 0) return null;
  const years = [...new Set([...seasons.map((s) => s.year), ...honors.map((h) => h.year)])].sort((a, b) => a - b);
  const rows: HonorRow[] = KINDS.filter((k) => honors.some((h) => h.kind === k)).map((kind) => {
    const byYear = new Map<number, PlayerHonor[]>();
    for (const h of honors) {
      if (h.kind !== kind) continue;
      byYear.set(h.year, [...(byYear.get(h.year) ?? []), h]);
    }
    // National honors first within a year.
    for (const list of byYear.values()) list.sort((a, b) => Number(a.conference !== null) - Number(b.conference !== null));
    return { kind, byYear };
  });
  const columns: Column<HonorRow>[] = [
    { key: "award", label: "Award", main: true, render: (r) => (awardNames as Record<string, string>)[r.kind] },
    ...years.map((year): Column<HonorRow> => {
      const cls = seasons.find((s) => s.year === year)?.class;
      return {
        key: String(year),
        label: cls && cls !== "--" ? `${cls} ${year}` : String(year),
        align: "center",
        render: (r) => {
          const list = r.byYear.get(year);
          if (!list) return "";
          return (
            <span title={honorTitle(list)}>
              {list.map((h, i) => (
                <span key={i}>
                  {i > 0 && " · "}
                  <span className={h.conference === null ? "honor-national" : undefined}>{itemText(h)}</span>
                </span>
              ))}
            </span>
          );
        },
      };
    }),
  ];
  return (
    <Section label="Honors" count={honors.length}>
      <DataTable compact columns={columns} rows={rows} rowKey={(r) => r.kind} />
    </Section>
  );
}
