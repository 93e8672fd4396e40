// The week report: how the user's program did over one or more weeks of the
// regular season, where it stands now, who played best, the league around it
// and what comes next.
import { useEffect } from "react";
import { api } from "../../frame/api";
import { Button } from "../../controls/Button";
import { ErrorText, Skeleton } from "../../frame/feedback";
import { formatOrdinal } from "../../format/format";
import { useReleaseClickFocus } from "../../frame/clickFocus";
import { Modal } from "../../dialogs/Modal";
import { renameTerms } from "../../format/naming";
import { ProgramLink } from "../../frame/ProgramLink";
import { SchoolMark, useSchoolTheme } from "../../frame/school";
import type { WeekReportProps } from "../../frame/shell/types";
import { primedKeys, takePrimed } from "../../frame/shell/primedReads";
import { useLoad } from "../../frame/useLoad";
import { StatTile, Tiles } from "../../controls/Tiles";
import { ClimbMark, ConferenceRace, LeagueNotes } from "./WeekLeague";
import { Honors, YourPlayers } from "./WeekPlayers";
import { enterStyle, WeekResults } from "./WeekResults";
import {
  bandEyebrow,
  bandLine,
  dialogLabel,
  entranceTimes,
  footerButton,
  mandateSub,
  nextRun,
  oddsChange,
  paceText,
  percent,
  placeSub,
  rpiSub,
  type WeekReport,
} from "./weekReportRules";
import "./weekReport.css";

const CLASS = "season-week-report";

function Pulse({ report, at }: { report: WeekReport; at: number }) {
  const { rpi, place, odds, pace } = report;
  const change = odds.before && odds.after ? oddsChange(odds.before.field, odds.after.field) : null;
  const paceTone = pace.after === "ahead" ? "good" : pace.after === "behind" ? "bad" : undefined;
  return (
    <div className="wk-in" style={enterStyle(at)}>
      <Tiles columns={4}>
        <StatTile
          label="RPI"
          value={
            <>
              {rpi.after ?? "—"} <ClimbMark before={rpi.before} after={rpi.after} />
            </>
          }
          sub={rpiSub(report)}
        />
        <StatTile
          label={report.conference}
          value={
            <>
              {place.after === null ? "—" : formatOrdinal(place.after)} <ClimbMark before={place.before} after={place.after} />
            </>
          }
          sub={placeSub(report)}
        />
        <StatTile
          label="Field odds"
          value={
            <>
              {odds.after ? percent(odds.after.field) : "—"}{" "}
              {change && <span className={`wk-climb ${change.tone}`}>{change.text}</span>}
            </>
          }
          sub={odds.after ? `${renameTerms("Omaha")} ${percent(odds.after.cws)}` : ""}
        />
        <StatTile
          label={report.goal_rpi === null ? "Mandate" : `Mandate · Top ${report.goal_rpi}`}
          value={<span className={paceTone}>{pace.after ? paceText(pace.after) : "—"}</span>}
          sub={mandateSub(report)}
        />
      </Tiles>
    </div>
  );
}

function Footer({ report, onClose }: { report: WeekReport; onClose: () => void }) {
  const run = nextRun(report);
  return (
    <footer className="wk-foot">
      {run ? (
        <span className="wk-next">
          <span className="eyebrow">Next</span> <SchoolMark id={run.opponent_id} />
          <span className="faint">{run.home ? "vs" : "at"}</span>{" "}
          <b>
            <ProgramLink id={run.opponent_id} bare>
              {run.opponent}
            </ProgramLink>
          </b>{" "}
          <span className="muted num">{run.record}</span> <span className="muted">{run.days}</span>
        </span>
      ) : (
        <span className="muted">{report.last ? "Regular season complete" : ""}</span>
      )}
      <Button variant="primary" onClick={onClose}>
        {footerButton(report)}
      </Button>
    </footer>
  );
}

function Report({ report, props }: { report: WeekReport; props: WeekReportProps }) {
  const theme = useSchoolTheme();
  const times = entranceTimes(report);
  const line = bandLine(report);
  return (
    <>
      <header className="wk-band school-band wk-in" style={{ ...theme(props.programId), ...enterStyle(times.at("band")) }}>
        <span className="eyebrow">{bandEyebrow(report)}</span>
        <h2 className="title">{report.title}</h2>
        <p className="wk-band-line">
          {line.span && (
            <>
              <b className="num">{`${report.w}-${report.l}`}</b> {line.span} ·{" "}
            </>
          )}
          <span className="num">{line.rest}</span>
        </p>
      </header>
      <Pulse report={report} at={times.at("tiles")} />
      <div className="wk-columns">
        <div className="wk-column">
          {report.series.length > 0 && (
            <WeekResults series={report.series} programId={props.programId} at={times.at("results")} step={times.seriesStep} />
          )}
          {(report.hitters.length > 0 || report.pitcher) && (
            <YourPlayers report={report} roster={props.roster} at={times.at("players")} step={times.cardStep} />
          )}
          <LeagueNotes report={report} at={times.at("notes")} step={times.noteStep} />
        </div>
        <div className="wk-column">
          <Honors report={report} programId={props.programId} at={times.at("honors")} />
          <ConferenceRace report={report} programId={props.programId} at={times.at("race")} />
        </div>
      </div>
      <div className="wk-in" style={enterStyle(times.at("footer"))}>
        <Footer report={report} onClose={props.onClose} />
      </div>
    </>
  );
}

export function SeasonWeekReport(props: WeekReportProps) {
  const { from, to, onClose } = props;
  const { data: report, error } = useLoad(
    () => takePrimed(primedKeys.weekReport(from, to), () => api.seasonWeekReport<WeekReport>(from, to)),
    [from, to],
  );

  // A click on a chip hands the focus back to the report, so Enter still closes it.
  useReleaseClickFocus(`.${CLASS}`);

  // Enter moves on, as the footer button does, unless a button or link has the focus.
  useEffect(() => {
    const onKey = (event: KeyboardEvent) => {
      if (event.key !== "Enter") return;
      const modals = document.querySelectorAll(".modal");
      if (!modals[modals.length - 1]?.classList.contains(CLASS)) return;
      const target = event.target;
      if (target instanceof Element && target.closest("button, a")) return;
      event.preventDefault();
      onClose();
    };
    document.addEventListener("keydown", onKey);
    return () => document.removeEventListener("keydown", onKey);
  }, [onClose]);

  return (
    <Modal label={dialogLabel(from, to)} className={CLASS} onClose={onClose}>
      {report ? <Report report={report} props={props} /> : error !== null ? <ErrorText error={error} /> : <Skeleton rows={8} />}
    </Modal>
  );
}
