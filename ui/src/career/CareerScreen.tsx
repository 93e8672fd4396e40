// The user's own coaching career: totals, ratings, current job, the grade
// chart, graded seasons, stops and the offers he turned down.
import { useState } from "react";
import { api } from "../frame/api";
import { Button } from "../controls/Button";
import { DataTable, type Column } from "../controls/DataTable";
import { ErrorText, Skeleton } from "../frame/feedback";
import { formatSigned } from "../format/format";
import { FrameBody, Page, PageHeader, Section } from "../frame/layout";
import { renameTerms } from "../format/naming";
import { ProgramLink } from "../frame/ProgramLink";
import { StatTile, Tiles } from "../controls/Tiles";
import { useKeptLoad } from "../frame/useKeptLoad";
import type { ShellScreenProps } from "../frame/shell/types";
import { firingStatus, formatPct, goalLabel, securityLabels, toneClass, verdictLabels } from "./careerLabels";
import type { CareerReply, CareerSeason, CoachRatings, Mandate, TurnedDown as TurnedDownRow } from "./careerTypes";
import { FinishCell } from "./CoachProfile";
import { CoachRatingsWidget } from "./CoachRatingsWidget";
import { GradeChart, VerdictChip } from "./GradeChart";
import { SecurityMeter } from "./SecurityMeter";
import { StopsTable } from "./StopsTable";
import "./career.css";

const seasonColumns: ReadonlyArray<Column<CareerSeason>> = [
  { key: "year", label: "Year", render: (s) => s.year },
  { key: "school", label: "School", main: true, floor: 14, render: (s) => <ProgramLink id={s.program_id}>{s.school}</ProgramLink> },
  { key: "wl", label: "W-L", align: "right", render: (s) => `${s.w}-${s.l}` },
  { key: "rpi", label: "RPI", align: "right", render: (s) => s.rpi ?? "—" },
  { key: "finish", label: "Finish", render: (s) => <FinishCell finish={s.finish} /> },
  {
    key: "score",
    label: "Score",
    title: "Season score against the AD's expectation",
    align: "right",
    render: (s) => (
      <>
        {Math.round(s.score)} <span className="faint">vs {Math.round(s.expectation)}</span>
      </>
    ),
  },
  { key: "verdict", label: "Verdict", render: (s) => <VerdictChip season={s} /> },
  { key: "security", label: "Security", align: "right", render: (s) => s.security },
];

/** The graded season with the highest grade, the newer one on a tie. */
function bestSeason(seasons: readonly CareerSeason[]): CareerSeason | undefined {
  let best: CareerSeason | undefined;
  for (const s of seasons) {
    if (!best || s.grade > best.grade || (s.grade === best.grade && s.year > best.year)) best = s;
  }
  return best;
}

function CurrentJob({ career, mandate }: { career: CareerReply; mandate: Mandate | null }) {
  const stop = career.stops.find((s) => s.ended === null);
  if (!stop) return <p className="faint">Between jobs.</p>;
  const change = stop.prestige_end - stop.prestige_start;
  const security = mandate ? securityLabels[mandate.status] : null;
  return (
    <div className="current-job">
      <p>
        <b><ProgramLink id={stop.program_id}>{stop.school}</ProgramLink></b> <span className="faint">Since {stop.first}</span>
      </p>
      <Tiles columns={3} dense>
        <StatTile label="Here" value={`${stop.w}-${stop.l}`} numeric />
        <StatTile label="Bids" value={stop.tournaments} numeric />
        <StatTile
          label="Prestige"
          value={
            <>
              {stop.prestige_end} <span className={`chip ${change > 0 ? "good" : change < 0 ? "bad" : ""}`}>{formatSigned(change)}</span>
            </>
          }
          numeric
        />
      </Tiles>
      {mandate && security ? (
        <>
          <span className="eyebrow">Mandate</span>
          <p>
            {goalLabel(mandate.goal)}
            {mandate.goal.kind !== "rpi" && <span className="faint">{` · RPI top ${mandate.goal.rpi}`}</span>}
          </p>
          <span className="eyebrow">Job security</span>
          <p>
            <span className={toneClass(security.tone)}>{security.label}</span> <span className="faint">{mandate.security}</span>
          </p>
          <SecurityMeter value={mandate.security} />
          <p className="faint">{firingStatus(mandate)}</p>
        </>
      ) : (
        <p className="faint">The next mandate comes with the preseason.</p>
      )}
    </div>
  );
}

export function CareerScreen({ eyebrow, actions, version, colors, onChange }: ShellScreenProps) {
  const career = useKeptLoad(() => api.coachingCareer<CareerReply>(), String(version));
  const mandate = useKeptLoad(() => api.mandate<Mandate | null>().catch(() => null), String(version));
  const c = career.data;
  if (!c) {
    return (
      <FrameBody school={colors}>
        <Page>
          <PageHeader eyebrow={eyebrow} title="Career">{actions}</PageHeader>
          {career.error ? <ErrorText error={career.error} /> : null}
          <Skeleton />
        </Page>
      </FrameBody>
    );
  }

  const w = c.stops.reduce((n, s) => n + s.w, 0);
  const l = c.stops.reduce((n, s) => n + s.l, 0);
  const bids = c.stops.reduce((n, s) => n + s.tournaments, 0);
  const omaha = c.stops.reduce((n, s) => n + s.omaha, 0);
  const titles = c.stops.reduce((n, s) => n + s.titles, 0);
  const best = bestSeason(c.seasons);
  const graded = c.seasons.length;
  const seasons = [...c.seasons].sort((a, b) => b.year - a.year);
  const stops = c.stops;
  const placed = (coach: CoachRatings) => {
    career.set({ ...c, coach });
    onChange();
  };

  return (
    <FrameBody school={colors}>
      <Page className="career">
        <PageHeader eyebrow={eyebrow} title={`Coach ${c.name}`}>{actions}</PageHeader>
        <Tiles columns={4}>
          <StatTile label="Record" value={`${w}-${l}`} sub={`${formatPct(w, l)} · ${graded} ${graded === 1 ? "season" : "seasons"}`} numeric />
          <StatTile
            label={renameTerms("NCAA Tournaments")}
            value={bids}
            sub={
              <span className={titles > 0 ? "school-ink" : undefined}>
                {`${omaha} ${renameTerms("Omaha")} · ${titles} ${titles === 1 ? "title" : "titles"}`}
              </span>
            }
            numeric
          />
          <StatTile
            label="Best season"
            value={best ? best.year : "—"}
            sub={best ? `${best.school} · ${best.w}-${best.l} · ${best.fired ? "Fired" : verdictLabels[best.verdict].label}` : "Graded at Season Review"}
          />
          <StatTile label="Reputation" value={graded > 0 ? Math.round(c.reputation) : "—"} sub="What other ADs see" numeric />
        </Tiles>
        <div className="career-pair">
          <Section label="Coach ratings">
            <CoachRatingsWidget coach={c.coach} onPlaced={placed} />
          </Section>
          <Section label="Current job">
            <CurrentJob career={c} mandate={mandate.data ?? null} />
          </Section>
        </div>
        {graded > 0 && (
          <Section label="Grades">
            <GradeChart seasons={c.seasons} />
          </Section>
        )}
        <Section label="Seasons" count={graded}>
          {graded === 0 ? (
            <p className="faint">Your first grade comes at Season Review.</p>
          ) : (
            <DataTable compact columns={seasonColumns} rows={seasons} rowKey={(s) => `${s.year}:${s.program_id}`} />
          )}
        </Section>
        <Section label="Stops" count={stops.length}>
          <StopsTable stops={stops} />
        </Section>
        {c.turned_down.length > 0 && (
          <Section label="Offers turned down" count={c.turned_down.length}>
            <TurnedDown offers={c.turned_down} />
          </Section>
        )}
      </Page>
    </FrameBody>
  );
}

/** How many of the newest turned-down offers show before "Show all". */
export const TURNED_DOWN_SHOWN = 8;

// A long career turns down hundreds of offers: the newest few, the rest a click away.
function TurnedDown({ offers }: { offers: readonly TurnedDownRow[] }) {
  const [all, setAll] = useState(false);
  const shown = all ? offers : offers.slice(0, TURNED_DOWN_SHOWN);
  return (
    <>
      <ul className="coach-honors">
        {shown.map((t) => (
          <li key={`${t.year}:${t.program_id}`}>
            <span className="num">{t.year}</span> <ProgramLink id={t.program_id}>{t.school}</ProgramLink>{" "}
            <span className="faint">Prestige {t.prestige}</span>
          </li>
        ))}
      </ul>
      {offers.length > TURNED_DOWN_SHOWN && (
        <Button variant="quiet" size="sm" className="turned-down-more" onClick={() => setAll(!all)}>
          {all ? `Show the latest ${TURNED_DOWN_SHOWN}` : `Show all ${offers.length}`}
        </Button>
      )}
    </>
  );
}
