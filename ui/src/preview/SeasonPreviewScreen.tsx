// The preseason home page: the program's poll place, outlook, mandate,
// projection and odds, units, lineup, roster changes, conference and schedule.
import { useEffect, useState } from "react";
import { api, type Rules } from "../frame/api";
import { ConferenceLink } from "../frame/ConferenceLink";
import { DataTable, type Column } from "../controls/DataTable";
import { Empty, ErrorText, Skeleton } from "../frame/feedback";
import { EN_DASH } from "../format/format";
import { FrameBody, Page, PageHeader, Section } from "../frame/layout";
import { renameTerms } from "../format/naming";
import { useKeptLoad } from "../frame/useKeptLoad";
import { ProgramLink } from "../frame/ProgramLink";
import type { ShellScreenProps } from "../frame/shell/types";
import { Power, RankBadge } from "../season/SeriesPanel";
import { formatOddsLine } from "./odds";
import { Hero, MandateStrip, OddsPanel, PreviewTiles, recordForm } from "./PreviewParts";
import { LineupPanels, RosterPanels, UnitsPanel } from "./RosterPanels";
import type { ConferenceTableRow, Mandate, ScheduleSeries, SeasonPreview } from "./types";
import { WinTotal } from "./WinTotal";

const defaultRules: Pick<Rules, "field" | "conference_tournaments"> = { field: 64, conference_tournaments: "standard" };

function conferenceColumns(): Column<ConferenceTableRow & { place: number }>[] {
  return [
    { key: "place", label: "#", align: "right", render: (r) => <span className="num faint">{r.place}</span> },
    {
      key: "team",
      label: "Team",
      main: true,
      // The poll rank and the school's swatch share the cell.
      floor: 16,
      render: (r) => (
        <span className="rank-school">
          <RankBadge rank={r.poll_rank} />
          <ProgramLink id={r.program_id}>{r.school}</ProgramLink>
        </span>
      ),
    },
    { key: "power", label: "Pwr", title: "Power: projected team strength", align: "center", render: (r) => <Power power={r.power} /> },
    { key: "conf", label: "Conf", title: "Projected conference record", align: "right", render: (r) => <span className="num">{recordForm(r.conf_wins, r.conf_losses)}</span> },
    { key: "all", label: "Overall", title: "Projected overall record", align: "right", render: (r) => <span className="num muted">{recordForm(r.wins, r.losses)}</span> },
    { key: "title", label: "Title", title: "Won or shared the regular-season title", align: "right", render: (r) => <span className="num">{formatOddsLine(r.conf_title)}</span> },
    { key: "field", label: "Field", title: renameTerms("Made the NCAA field"), align: "right", render: (r) => <span className="num">{formatOddsLine(r.field)}</span> },
  ];
}

export function seriesDays(days: readonly string[]): string {
  if (days.length > 1) return `${days[0]}${EN_DASH}${days[days.length - 1]}`;
  return days[0] ?? "";
}

const scheduleColumns: Column<ScheduleSeries & { key: string }>[] = [
  { key: "week", label: "Wk", render: (s) => <span className="num">{s.week}</span> },
  { key: "days", label: "Days", render: (s) => seriesDays(s.days) },
  {
    key: "opponent",
    label: "Opponent",
    main: true,
    floor: 18,
    render: (s) => (
      <span className="rank-school">
        <span className="faint">{s.home ? "vs" : "at"}</span>
        <RankBadge rank={s.poll_rank} />
        <ProgramLink id={s.opponent_id}>{s.opponent}</ProgramLink>
        {s.conference && <span className="conf-mark dt-tag">Conf</span>}
      </span>
    ),
  },
  { key: "power", label: "Pwr", title: "Opponent's power", align: "center", render: (s) => <Power power={s.power} /> },
  {
    key: "chance",
    label: "Win chance",
    title: "Your chance in each game",
    render: (s) => (
      <span className="win-chance">
        <span className="odds-track">
          <span className="odds-fill mine" style={{ width: `${Math.max(0, Math.min(1, s.win_prob)) * 100}%` }} />
        </span>
        <span className="num">{Math.round(s.win_prob * 100)}%</span>
      </span>
    ),
  },
  {
    key: "exp",
    label: "Exp W",
    title: "Expected wins in the series",
    align: "right",
    render: (s) => (
      <span className="num">{s.record ? `${s.record[0]}-${s.record[1]}` : `${s.expected_wins.toFixed(1)} of ${s.days.length}`}</span>
    ),
  },
];

function useRules(): Pick<Rules, "field" | "conference_tournaments"> {
  const [rules, setRules] = useState(defaultRules);
  useEffect(() => {
    let current = true;
    api.leagueRules().then(
      (r) => current && r && setRules(r),
      () => undefined,
    );
    return () => {
      current = false;
    };
  }, []);
  return rules;
}

export function SeasonPreviewScreen({
  eyebrow,
  actions,
  version,
  onLineup,
}: Pick<ShellScreenProps, "eyebrow" | "actions" | "version"> & { onLineup: () => void }) {
  const { data: preview, error } = useKeptLoad(() => api.seasonPreview<SeasonPreview>(), String(version));
  const { data: mandate } = useKeptLoad(() => api.mandate<Mandate | null>().catch(() => null), String(version));
  const rules = useRules();
  const confColumns = conferenceColumns();

  return (
    <FrameBody>
      <Page className="preview-page">
        <PageHeader eyebrow={eyebrow} title="Season Preview">
          {actions}
        </PageHeader>
        <ErrorText error={error} />
        {preview === undefined ? (
          error ? null : <Skeleton rows={8} />
        ) : (
          <>
            <Hero preview={preview} />
            {mandate && <MandateStrip mandate={mandate} />}
            <PreviewTiles preview={preview} />
            <div className="preview-row two">
              <div className="preview-panel">
                <Section label="Odds">
                  <OddsPanel projection={preview.projection} rules={rules} />
                </Section>
              </div>
              <div className="preview-panel">
                <Section label="Win total">
                  <WinTotal projection={preview.projection} lastWins={preview.last_regular ? preview.last_regular[0] : null} />
                </Section>
              </div>
            </div>
            <UnitsPanel preview={preview} />
            <LineupPanels preview={preview} onEdit={onLineup} />
            <RosterPanels preview={preview} />
            <div className="preview-panel">
              <Section
                label={`${preview.conference} outlook`}
                actions={
                  <ConferenceLink conference={preview.conference}>Conference page</ConferenceLink>
                }
              >
                <DataTable
                  compact
                  columns={confColumns}
                  rows={preview.conference_table.map((r, i) => ({ ...r, place: i + 1 }))}
                  rowKey={(r) => r.program_id}
                  rowClass={(r) => (r.school === preview.school ? "mine" : undefined)}
                />
              </Section>
            </div>
            <div className="preview-panel">
              <Section label="Schedule" actions={<span className="muted">{preview.ranked_series} vs ranked teams</span>}>
                {preview.schedule.length === 0 ? (
                  <Empty title="No schedule" />
                ) : (
                  <DataTable
                    compact
                    columns={scheduleColumns}
                    rows={preview.schedule.map((s, i) => ({ ...s, key: `${s.week}-${s.opponent_id}-${i}` }))}
                    rowKey={(s) => s.key}
                  />
                )}
              </Section>
            </div>
          </>
        )}
      </Page>
    </FrameBody>
  );
}
