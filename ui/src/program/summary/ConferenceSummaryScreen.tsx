// How every conference came out of the closed season: the user's conference, three
// movers and the board of ranks, results, prestige and payouts, this year against last.
import { useState, type ReactNode } from "react";
import { api } from "../../frame/api";
import { Button } from "../../controls/Button";
import { ConferenceLink } from "../../frame/ConferenceLink";
import { DataTable, type Column } from "../../controls/DataTable";
import { ErrorText, Skeleton } from "../../frame/feedback";
import { EM_DASH, formatMoney, formatOrdinal, formatSigned } from "../../format/format";
import { Icon } from "../../controls/Icon";
import { InfoTip } from "../../controls/InfoTip";
import { FrameBody, Page, PageHeader, Section } from "../../frame/layout";
import { finishLabels, renameTerms } from "../../format/naming";
import { Delta } from "../../controls/Rating";
import type { ShellScreenProps } from "../../frame/shell/types";
import { useLoad } from "../../frame/useLoad";
import {
  membersText,
  movement,
  payoutChange,
  payoutScale,
  prestigeChange,
  rankedRows,
  rankGain,
  spotlights,
  userRow,
  type ConferenceSummaryRow,
  type RevenueReview,
} from "./summaryRules";
import "./summary.css";

const money = (v: number | null) => (v === null ? EM_DASH : formatMoney(v));
const tenth = (v: number | null) => (v === null ? EM_DASH : v.toFixed(1));

export function MovementMark({ row }: { row: ConferenceSummaryRow }) {
  const mark = movement(row);
  switch (mark.kind) {
    case "out":
      return <span className="muted summary-mark">Out</span>;
    case "new":
      return <span className="summary-mark summary-new">New</span>;
    case "same":
      return null;
    default: {
      const up = mark.kind === "up";
      return (
        <span className={`summary-mark ${up ? "good" : "bad"}`} aria-label={`${up ? "Up" : "Down"} ${mark.size}`}>
          {up ? "↑" : "↓"} {mark.size}
        </span>
      );
    }
  }
}

export function SeasonText({ row }: { row: ConferenceSummaryRow }) {
  if (row.members_before === 0) return <span className="faint">No season</span>;
  const finish = row.best_finish;
  return (
    <span className="summary-season">
      <span>
        <b>{row.bids}</b> {row.bids === 1 ? "bid" : "bids"}
      </span>
      {row.omaha > 0 && (
        <span>
          <b>{row.omaha}</b> {renameTerms("Omaha")}
        </span>
      )}
      {finish === "champion" && (
        <span className="summary-champion">
          <Icon name="trophy" size={14} /> Champion
        </span>
      )}
      {finish !== "champion" && finish !== "none" && finish !== "conference" && (
        <span className="faint">Best: {finishLabels[finish]}</span>
      )}
    </span>
  );
}

function PayoutBar({ row, scale }: { row: ConferenceSummaryRow; scale: number }) {
  const fill = ((row.payout ?? 0) / scale) * 100;
  return (
    <span className="payout-bar" aria-hidden="true">
      <span className="payout-fill" style={{ width: `${fill}%` }} />
      {row.payout_before !== null && <span className="payout-marker" style={{ left: `${(row.payout_before / scale) * 100}%` }} />}
    </span>
  );
}

function boardColumns(scale: number): Column<ConferenceSummaryRow>[] {
  return [
    {
      key: "rank",
      label: "Rank",
      render: (r) => (
        <span className="summary-rank">
          <b className="num">{r.rank ?? EM_DASH}</b> <MovementMark row={r} />
        </span>
      ),
    },
    {
      key: "conference",
      label: "Conference",
      main: true,
      render: (r) => (
        <span className="cell-name">
          <b>
            <ConferenceLink conference={r.conference} conferenceId={r.conference_id}>
              {r.name}
            </ConferenceLink>
          </b>
          <span className="faint">
            {membersText(r)} schools{r.rank_before !== null && ` · ${formatOrdinal(r.rank_before)} last year`}
          </span>
        </span>
      ),
    },
    { key: "season", label: "Season", render: (r) => <SeasonText row={r} /> },
    {
      key: "prestige",
      label: "Prestige",
      title: "Average prestige of the members",
      align: "right",
      render: (r) => (
        <span>
          <b className="num">{tenth(r.prestige)}</b>
          {r.prestige !== null && r.prestige_before !== null && (
            <>
              {" "}
              <Delta value={prestigeChange(r)} digits={1} />
            </>
          )}
        </span>
      ),
    },
    {
      key: "payout",
      label: "Payout",
      title: "Payout per school",
      render: (r) => (
        <span className="summary-payout">
          <PayoutBar row={r} scale={scale} />
          <b className="num">{money(r.payout)}</b>
          {r.payout !== null && r.payout_before !== null ? (
            <Delta value={payoutChange(r)} asMoney />
          ) : (
            <span className="faint">{EM_DASH}</span>
          )}
        </span>
      ),
    },
  ];
}

function YourConference({ row, review, ranked, year }: { row: ConferenceSummaryRow; review: RevenueReview; ranked: number; year: number }) {
  const previous = review.previous_payout;
  return (
    <div className="summary-yours">
      <div className="summary-yours-name">
        <span className="eyebrow">Your conference</span>
        <h2 className="display">
          <ConferenceLink conference={row.conference} conferenceId={row.conference_id}>
            {row.name}
          </ConferenceLink>
        </h2>
        <span className="summary-yours-line">
          {row.rank !== null && <span>Ranked {formatOrdinal(row.rank)} of {ranked}</span>}
          <MovementMark row={row} />
          <span>{row.members} schools</span>
        </span>
      </div>
      <div className="stat">
        <span className="label">Next payout</span>
        <span className="value num">{money(row.payout)}</span>
        <span className="sub">
          {previous !== null && row.payout !== null
            ? `${formatMoney(row.payout - previous, { sign: true })} vs. your ${year - 1} books`
            : "Per school, at Budget"}
        </span>
      </div>
      <div className="stat">
        <span className="label">Avg prestige</span>
        <span className="value num">{tenth(row.prestige)}</span>
        <span className="sub">
          {row.prestige_before === null
            ? "No season baseline"
            : `${formatSigned(prestigeChange(row), 1)} from ${row.prestige_before.toFixed(1)}`}
        </span>
      </div>
    </div>
  );
}

function SpotCard({ label, row, figure }: { label: string; row: ConferenceSummaryRow | null; figure: (r: ConferenceSummaryRow) => ReactNode }) {
  return (
    <div className="summary-spot">
      <span className="eyebrow">{label}</span>
      {row === null ? (
        <span className="faint">None</span>
      ) : (
        <>
          <b>
            <ConferenceLink conference={row.conference} conferenceId={row.conference_id}>
              {row.name}
            </ConferenceLink>
          </b>
          <span className="summary-spot-figure">{figure(row)}</span>
        </>
      )}
    </div>
  );
}

const perSchool = (r: ConferenceSummaryRow) => (
  <>
    <Delta value={payoutChange(r)} asMoney /> per school
  </>
);

function SummaryBody({ rows, review, year }: { rows: ConferenceSummaryRow[]; review: RevenueReview | null; year: number }) {
  const ranked = rankedRows(rows).length;
  const mine = userRow(rows, review);
  const spots = spotlights(rows);
  const scale = payoutScale(rows);
  return (
    <>
      {mine && review && <YourConference row={mine} review={review} ranked={ranked} year={year} />}
      <div className="summary-spots">
        <SpotCard
          label="Biggest climb"
          row={spots.climb}
          figure={(r) => (
            <>
              <span className="good">↑ {rankGain(r)}</span> to {formatOrdinal(r.rank ?? 0)}
            </>
          )}
        />
        <SpotCard label="Largest raise" row={spots.raise} figure={perSchool} />
        <SpotCard label="Largest cut" row={spots.cut} figure={perSchool} />
      </div>
      <Section
        label="Conference rankings"
        count={ranked}
        actions={
          <InfoTip label="How conference revenue works" title="Conference distribution">
            <p>Annual payout per school: $100,000 + $20,000 × average conference prestige. Rankings follow the payout.</p>
            <p>Every member receives the same payout. Each one-point gain in the conference average adds $20,000 per school.</p>
            <p>
              Last year is what each conference paid at the {year - 1} Budget. Next year uses current membership and updated
              prestige, and enters the books when Budget opens.
            </p>
          </InfoTip>
        }
      >
        <div role="region" aria-label="Conference rankings">
          <DataTable
            className="summary-board"
            columns={boardColumns(scale)}
            rows={rows}
            rowKey={(r) => r.conference_id}
            rowClass={(r) => (r === mine ? "mine" : undefined)}
          />
        </div>
        <p className="summary-legend faint">
          <span className="payout-marker-swatch" aria-hidden="true" /> Last year's payout
        </p>
      </Section>
    </>
  );
}

export function ConferenceSummaryScreen({ programId, year, version, eyebrow, actions }: ShellScreenProps) {
  const [retries, setRetries] = useState(0);
  const { data, error } = useLoad(
    () => Promise.all([api.conferenceSummary<ConferenceSummaryRow[]>(), api.conferenceRevenueReview<RevenueReview | null>(programId)]),
    `${programId}:${year}:${version}:${retries}`,
  );
  return (
    <FrameBody>
      <Page className="summary-page">
        <PageHeader eyebrow={eyebrow} title="Conference Summary">
          {actions}
        </PageHeader>
        {error ? (
          <div className="toolbar">
            <ErrorText error={error} />
            <Button size="sm" onClick={() => setRetries((n) => n + 1)}>
              Retry
            </Button>
          </div>
        ) : !data ? (
          <Skeleton />
        ) : (
          <SummaryBody rows={data[0]} review={data[1]} year={year} />
        )}
      </Page>
    </FrameBody>
  );
}
