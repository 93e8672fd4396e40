// A departing player's college career: his totals over every season and his honors.
import { api, isPitcher, type Id } from "../frame/api";
import { ErrorText, Skeleton } from "../frame/feedback";
import { EN_DASH, formatInnings, formatPer27, formatRate } from "../format/format";
import { Section } from "../frame/layout";
import type { PlayerProfileData, ProfileSeason } from "../controls/MiniProfile";
import { namesInForce, type NamingKey } from "../format/naming";
import { useLoad } from "../frame/useLoad";

type Figure = readonly [string, string];

const sum = (seasons: readonly ProfileSeason[], f: (s: ProfileSeason) => number | null | undefined) =>
  seasons.reduce((a, s) => a + (f(s) ?? 0), 0);

/** Six career figures: a pitcher's W-L, ERA, SO, IP, SV and WAR, a hitter's AVG, OBP, SLG, HR, RBI and WAR. */
export function careerFigures(position: string, seasons: readonly ProfileSeason[]): Figure[] {
  const war = sum(seasons, (s) => s.war).toFixed(1);
  if (isPitcher(position)) {
    const p = (f: (line: NonNullable<ProfileSeason["pitching"]>) => number | undefined) =>
      sum(seasons, (s) => (s.pitching ? f(s.pitching) : 0));
    const outs = p((l) => l.outs);
    return [
      ["W-L", `${p((l) => l.w)}${EN_DASH}${p((l) => l.l)}`],
      ["ERA", formatPer27(p((l) => l.er), outs)],
      ["SO", String(p((l) => l.so))],
      ["IP", formatInnings(outs)],
      ["SV", String(p((l) => l.sv))],
      ["WAR", war],
    ];
  }
  const b = (f: (line: NonNullable<ProfileSeason["batting"]>) => number | undefined) =>
    sum(seasons, (s) => (s.batting ? f(s.batting) : 0));
  const ab = b((l) => l.ab);
  const h = b((l) => l.h);
  const onBase = h + b((l) => l.bb) + b((l) => l.hbp);
  const bases = h + b((l) => l.doubles) + 2 * b((l) => l.triples) + 3 * b((l) => l.hr);
  return [
    ["AVG", formatRate(h, ab)],
    ["OBP", formatRate(onBase, ab + b((l) => l.bb) + b((l) => l.hbp) + b((l) => l.sf))],
    ["SLG", formatRate(bases, ab)],
    ["HR", String(b((l) => l.hr))],
    ["RBI", String(b((l) => l.rbi))],
    ["WAR", war],
  ];
}

function honorName(kind: string): string {
  const names = namesInForce() as Readonly<Record<string, string>>;
  return Object.hasOwn(names, kind) ? names[kind as NamingKey] : kind;
}

export function CareerSummary({ playerId, version }: { playerId: Id; version: number }) {
  const profile = useLoad(() => api.playerProfile<PlayerProfileData>(playerId), [playerId, version]);
  if (profile.error !== null) return <ErrorText error={profile.error} />;
  if (!profile.data) return <Skeleton rows={3} />;
  const { seasons, position } = profile.data;
  const honors = [...(profile.data.honors ?? [])].sort((a, b) => b.year - a.year);
  const count = seasons.length;
  return (
    <>
      <Section label={`Career · ${count} ${count === 1 ? "season" : "seasons"}`}>
        {count === 0 ? (
          <p className="muted">No college games.</p>
        ) : (
          <div className="legacy-figures">
            {careerFigures(position, seasons).map(([term, value]) => (
              <div key={term}>
                <span className="eyebrow">{term}</span>
                <b className="num">{value}</b>
              </div>
            ))}
          </div>
        )}
      </Section>
      {honors.length > 0 && (
        <Section label="Honors">
          <ul className="legacy-honors">
            {honors.map((h, i) => (
              <li key={i}>
                <span className="num muted">{h.year}</span> {honorName(h.kind)}
              </li>
            ))}
          </ul>
        </Section>
      )}
    </>
  );
}
