// The National Review of the season just closed: the champion, the Omaha field,
// the prestige movers, the year's carvings and every program's season.
import { useEffect, useState } from "react";
import { api } from "../../frame/api";
import { Button } from "../../controls/Button";
import { ConferenceLink } from "../../frame/ConferenceLink";
import { DataTable } from "../../controls/DataTable";
import { Empty, ErrorText, Skeleton } from "../../frame/feedback";
import { EM_DASH } from "../../format/format";
import { Icon } from "../../controls/Icon";
import { FrameBody, Page, PageHeader, Section } from "../../frame/layout";
import { renameTerms } from "../../format/naming";
import { ProgramLink } from "../../frame/ProgramLink";
import { Delta } from "../../controls/Rating";
import { useSchool } from "../../frame/school";
import { SearchInput } from "../../controls/SearchInput";
import { Select } from "../../controls/Select";
import type { ShellScreenProps } from "../../frame/shell/types";
import { teamThemeStyle } from "../../frame/theme";
import { useLoad } from "../../frame/useLoad";
import { SeasonColumns } from "../program/SeasonColumns";
import { CarvedStrip } from "../rushmore/CarvedStrip";
import { FINISH_ORDER, finishLabel, finishRank, type SeasonRow } from "../seasonRow";
import {
  filterSeasons,
  noFilters,
  prestigeChange,
  prestigeMovers,
  reviewOrder,
  type FinishFilter,
  type ReviewFilters,
} from "./reviewRules";
import "./review.css";

function ChampionBanner({ row }: { row: SeasonRow }) {
  const school = useSchool(row.program_id);
  const nickname = typeof school?.nickname === "string" ? school.nickname : null;
  const band = teamThemeStyle(school?.colors);
  return (
    <Section label="National champion">
      <div className={band ? "champion-banner school-band" : "champion-banner"} style={band}>
        <span className="champion-icon">
          <Icon name="trophy" size={32} />
        </span>
        <div className="champion-text">
          <span className="eyebrow">{row.year} National Champion</span>
          <h2 className="display">
            <ProgramLink id={row.program_id} bare>
              {row.school}
            </ProgramLink>
            {nickname && <span className="nick"> {nickname}</span>}
          </h2>
          <span>
            <ConferenceLink conference={row.conference} /> · RPI {row.rpi_rank ?? EM_DASH}
          </span>
        </div>
        <div className="champion-record">
          <span className="eyebrow">Final record</span>
          <b className="num">
            {row.w}-{row.l}
          </b>
        </div>
      </div>
    </Section>
  );
}

const omahaWord = (r: SeasonRow) =>
  r.finish === "champion" ? "Champion" : r.finish === "finals" ? "Runner-up" : renameTerms("CWS");

function MoverList({ label, rows }: { label: string; rows: readonly SeasonRow[] }) {
  return (
    <div className="review-block">
      <span className="eyebrow">{label}</span>
      {rows.length === 0 ? (
        <span className="faint">No prestige changes</span>
      ) : (
        <ul className="review-lines">
          {rows.map((r) => (
            <li key={r.program_id}>
              <ProgramLink id={r.program_id}>{r.school}</ProgramLink>
              <span className="faint num">
                {r.prestige_before} → {r.prestige_after}
              </span>
              <Delta value={prestigeChange(r)} />
            </li>
          ))}
        </ul>
      )}
    </div>
  );
}

function Summary({ rows }: { rows: readonly SeasonRow[] }) {
  const field = rows.filter((r) => finishRank(r.finish) >= finishRank("cws"));
  const { gains, drops } = prestigeMovers(rows);
  return (
    <div className="review-summary">
      <div className="review-block">
        <span className="eyebrow">{renameTerms("Omaha field")}</span>
        {field.length === 0 ? (
          <span className="faint">{renameTerms("No Omaha teams")}</span>
        ) : (
          <ul className="review-lines">
            {field.map((r) => (
              <li key={r.program_id}>
                <ProgramLink id={r.program_id}>{r.school}</ProgramLink>
                <span className="faint">{omahaWord(r)}</span>
              </li>
            ))}
          </ul>
        )}
      </div>
      <MoverList label="Biggest prestige gains" rows={gains} />
      <MoverList label="Biggest prestige drops" rows={drops} />
    </div>
  );
}

/** Built on every render: the labels follow the open save's naming. */
function finishOptions(): { value: FinishFilter; label: string }[] {
  return [
    { value: "all", label: "All finishes" },
    { value: "postseason", label: renameTerms("National tournament") },
    { value: "omaha", label: renameTerms("Omaha teams") },
    ...[...FINISH_ORDER].reverse().map((f) => ({ value: f, label: f === "none" ? "No Postseason" : finishLabel(f) })),
  ];
}

/** The rows drawn with the review's first frame; the rest follow on the next, so the review opens at once. */
const FIRST_ROWS = 40;

/** False for the first frame after mounting, true from the next. */
function useAfterFirstFrame(): boolean {
  const [after, setAfter] = useState(false);
  useEffect(() => {
    let timer = 0;
    const frame = requestAnimationFrame(() => {
      timer = window.setTimeout(() => setAfter(true));
    });
    return () => {
      cancelAnimationFrame(frame);
      window.clearTimeout(timer);
    };
  }, []);
  return after;
}

function SeasonTable({ rows, programId }: { rows: readonly SeasonRow[]; programId: number }) {
  const [filters, setFilters] = useState<ReviewFilters>(noFilters);
  const whole = useAfterFirstFrame();
  const set = (patch: Partial<ReviewFilters>) => setFilters((f) => ({ ...f, ...patch }));
  const conferences = [...new Set(rows.map((r) => r.conference))].sort();
  const shown = filterSeasons(rows, filters);
  const filtered = filters.search.trim() !== "" || filters.conference !== "all" || filters.finish !== "all";
  return (
    <>
      <div className="toolbar">
        <SearchInput placeholder="Find a school" width={200} value={filters.search} onChange={(search) => set({ search })} />
        <Select<string>
          label="Conference"
          width={200}
          value={filters.conference}
          options={[{ value: "all", label: "All conferences" }, ...conferences.map((c) => ({ value: c, label: c }))]}
          onChange={(conference) => set({ conference })}
        />
        <Select<FinishFilter>
          label="Postseason finish"
          width={200}
          value={filters.finish}
          options={finishOptions()}
          onChange={(finish) => set({ finish })}
        />
        {filtered && (
          <Button variant="quiet" size="sm" onClick={() => setFilters(noFilters)}>
            Clear filters
          </Button>
        )}
        <span className="toolbar-end muted">
          {shown.length} of {rows.length} schools
        </span>
      </div>
      {shown.length === 0 ? (
        <Empty title="No schools match" />
      ) : (
        <DataTable
          columns={SeasonColumns}
          rows={shown}
          rowKey={(r) => r.program_id}
          selectedKey={programId}
          defaultSort={{ key: "finish", desc: true }}
          className="national-table"
          limit={whole ? undefined : FIRST_ROWS}
        />
      )}
    </>
  );
}

export function NationalReview({ year, programId, eyebrow, actions, version, colors }: ShellScreenProps) {
  const { data, error } = useLoad(() => api.seasonReview<SeasonRow[]>(), [year, version]);
  const rows = data ? [...data].sort(reviewOrder) : null;
  const champion = rows?.find((r) => r.finish === "champion");
  return (
    <FrameBody school={colors}>
      <Page>
        <PageHeader eyebrow={eyebrow} title="National Review">
          {actions}
        </PageHeader>
        <ErrorText error={error} />
        {!rows ? (
          !error && <Skeleton />
        ) : (
          <div className="review">
            {champion && <ChampionBanner row={champion} />}
            <Summary rows={rows} />
            <CarvedStrip year={year} programId={programId} own={false} version={version} />
            <SeasonTable rows={rows} programId={programId} />
          </div>
        )}
      </Page>
    </FrameBody>
  );
}
