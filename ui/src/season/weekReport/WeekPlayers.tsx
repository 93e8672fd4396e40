// The user's best and coldest players of the span, and the conference's
// Players of the Week.
import type { Id } from "../../frame/api";
import { PlayerLink } from "../../frame/ProfileProvider";
import { ProgramLink } from "../../frame/ProgramLink";
import { RosterPortrait } from "../../portrait/RosterPortrait";
import { useSchoolTheme } from "../../frame/school";
import type { RosterReply } from "../../frame/shell/types";
import { enterStyle } from "./WeekResults";
import {
  formatAvg,
  formatEra,
  formatOps,
  hitterLine,
  pitcherLine,
  type WeekHitter,
  type WeekPitcher,
  type WeekReport,
} from "./weekReportRules";

interface Card {
  key: string;
  id: Id;
  name: string;
  eyebrow: string;
  line: string;
  figure: string;
  unit: string;
  note?: string;
  cold?: boolean;
}

function cards(r: WeekReport): Card[] {
  const out: Card[] = r.hitters.map((h) => ({
    key: `bat-${h.player_id}`,
    id: h.player_id,
    name: h.name,
    eyebrow: `Bat · ${h.position}`,
    line: hitterLine(h),
    figure: formatOps(h.ops),
    unit: "OPS",
    note: r.honor_hitter?.player_id === h.player_id ? `${r.conference} Player of the Week` : undefined,
  }));
  const p = r.pitcher;
  if (p) {
    out.push({
      key: `arm-${p.player_id}`,
      id: p.player_id,
      name: p.name,
      eyebrow: p.starts > 0 ? "Arm · SP" : "Arm · RP",
      line: pitcherLine(p),
      figure: formatEra(p),
      unit: "ERA",
      note: r.honor_pitcher?.player_id === p.player_id ? `${r.conference} Pitcher of the Week` : undefined,
    });
  }
  const c = r.cold;
  if (c) {
    out.push({
      key: `cold-${c.player_id}`,
      id: c.player_id,
      name: c.name,
      eyebrow: `Cold · ${c.position}`,
      line: hitterLine(c),
      figure: formatAvg(c),
      unit: "AVG",
      cold: true,
    });
  }
  return out;
}

export function YourPlayers({ report, roster, at, step }: { report: WeekReport; roster: RosterReply | undefined; at: number; step: number }) {
  const one = report.from_week === report.to_week;
  return (
    <section className="wk-section wk-in" style={enterStyle(at)}>
      <span className="eyebrow">{one ? "Your week" : "Your stretch"}</span>
      <div className="wk-cards">
        {cards(report).map((c, i) => (
          <div key={c.key} className={c.cold ? "wk-card cold wk-in" : "wk-card wk-in"} style={enterStyle(at + (i + 1) * step)}>
            <RosterPortrait roster={roster} id={c.id} size={48} later />
            <div className="wk-card-text">
              <span className="label">{c.eyebrow}</span>
              <PlayerLink id={c.id}>{c.name}</PlayerLink>
              <span className="sub">{c.line}</span>
              {c.note && <span className="wk-honor-note">{c.note}</span>}
            </div>
            <div className="wk-figure">
              <span className="num">{c.figure}</span>
              <span className="label">{c.unit}</span>
            </div>
          </div>
        ))}
      </div>
    </section>
  );
}

function HonorCard({ label, programId, line, mine }: { label: string; programId: Id; line: WeekHitter | WeekPitcher; mine: boolean }) {
  const theme = useSchoolTheme();
  const position = "position" in line ? line.position : null;
  return (
    <div className={mine ? "wk-honor school-band mine" : "wk-honor school-band"} style={theme(programId)}>
      <span className="eyebrow">
        {label}
        {mine && " · Yours"}
      </span>
      <PlayerLink id={line.player_id}>{line.name}</PlayerLink>
      <span className="wk-honor-school">
        <ProgramLink id={line.program_id} bare>
          {line.school}
        </ProgramLink>
        {position && <span className="wk-honor-pos">{` · ${position}`}</span>}
      </span>
      <span className="wk-honor-line">{"position" in line ? hitterLine(line) : pitcherLine(line)}</span>
    </div>
  );
}

export function Honors({ report, programId, at }: { report: WeekReport; programId: Id; at: number }) {
  const { honor_hitter: hitter, honor_pitcher: pitcher } = report;
  if (!hitter && !pitcher) return null;
  return (
    <section className="wk-section wk-in" style={enterStyle(at)}>
      <span className="eyebrow">{report.conference} Players of the Week</span>
      <div className="wk-honors">
        {hitter && <HonorCard label="Hitter" programId={hitter.program_id} line={hitter} mine={hitter.program_id === programId} />}
        {pitcher && <HonorCard label="Pitcher" programId={pitcher.program_id} line={pitcher} mine={pitcher.program_id === programId} />}
      </div>
    </section>
  );
}
