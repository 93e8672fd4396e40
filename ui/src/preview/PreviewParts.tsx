// The hero, mandate strip, tiles and odds panel of the Season Preview.
import { ConferenceLink } from "../frame/ConferenceLink";
import type { Rules } from "../frame/api";
import { EM_DASH } from "../format/format";
import { finishLabels, renameTerms } from "../format/naming";
import { StatTile, Tiles } from "../controls/Tiles";
import { ordinal } from "../standings/widgets";
import { formatOddsLine } from "./odds";
import type { Mandate, Projection, SeasonPreview } from "./types";

/** Two numbers rounded and joined as a record. */
export function recordForm(a: number, b: number): string {
  return `${Math.round(a)}-${Math.round(b)}`;
}

export function Hero({ preview }: { preview: SeasonPreview }) {
  const ranked = preview.poll_rank !== null && preview.poll_rank <= 25;
  return (
    <div className="preview-hero">
      <div className="preview-poll">
        <span className="eyebrow">Preseason poll</span>
        <span className="preview-poll-rank display">{ranked ? `No. ${preview.poll_rank}` : "NR"}</span>
        <span className="muted">
          Picked {ordinal(preview.conf_poll_rank)} of {preview.conf_size} in the <ConferenceLink conference={preview.conference} />
        </span>
      </div>
      <div className="preview-outlook">
        {preview.outlook.map((line, i) => (
          <p key={i}>{line}</p>
        ))}
      </div>
    </div>
  );
}

const goalText: Record<Exclude<Mandate["goal"]["kind"], "rpi">, string> = {
  omaha: "Reach Omaha",
  super: "Reach a Super Regional",
  tournament: "Make the NCAA Tournament",
};
const paceText = { ahead: ["Ahead", "good"], on_track: ["On Track", ""], behind: ["Behind", "bad"] } as const;
const statusText = { secure: ["Secure", "good"], stable: ["Stable", ""], hot_seat: ["Hot Seat", ""], danger: ["On the Brink", "bad"] } as const;

export function MandateStrip({ mandate }: { mandate: Mandate }) {
  const { goal } = mandate;
  const now = mandate.rpi !== null && mandate.pace !== null;
  const [status, statusTone] = statusText[mandate.status] ?? [mandate.status, ""];
  const note = !mandate.firing ? "Firing off" : mandate.grace > 0 ? "Protected this season" : `Season ${mandate.seasons}`;
  return (
    <div className={now ? "mandate-strip three" : "mandate-strip two"}>
      <div>
        <span className="eyebrow">Mandate</span>
        <strong>{goal.kind === "rpi" ? `Finish in the RPI top ${goal.rpi}` : renameTerms(goalText[goal.kind])}</strong>
        {goal.kind !== "rpi" && <span className="faint">RPI top {goal.rpi}</span>}
      </div>
      {now && (
        <div>
          <span className="eyebrow">Now</span>
          <strong>RPI {ordinal(mandate.rpi!)}</strong>
          <span className={paceText[mandate.pace!][1]}>{paceText[mandate.pace!][0]}</span>
        </div>
      )}
      <div>
        <span className="eyebrow">Job security</span>
        <strong className={statusTone}>
          {status} <span className="num">{mandate.security}</span>
        </strong>
        <span className="faint">{note}</span>
      </div>
    </div>
  );
}

export function PreviewTiles({ preview }: { preview: SeasonPreview }) {
  const p = preview.projection;
  const last = preview.last;
  let lastSub: string;
  if (last === null) lastSub = "First season";
  else {
    const parts: string[] = [];
    if (last.finish !== "none") parts.push(finishLabels[last.finish as keyof typeof finishLabels] ?? last.finish);
    else if (last.rpi_rank !== null) parts.push(`RPI ${last.rpi_rank}`);
    if (preview.last_poll_rank !== null && preview.last_poll_rank <= 25) parts.push(`Preseason No. ${preview.last_poll_rank}`);
    lastSub = parts.join(" · ");
  }
  return (
    <Tiles columns={4}>
      <StatTile label="Projected" numeric value={recordForm(p.wins, p.losses)} sub={`${recordForm(p.conf_wins, p.conf_losses)} in conference`} />
      <StatTile label="Power" numeric value={preview.power.toFixed(1)} rating={preview.power} sub={`${ordinal(preview.power_rank)} nationally`} />
      <StatTile
        label="Last regular season"
        numeric
        value={preview.last_regular ? `${preview.last_regular[0]}-${preview.last_regular[1]}` : EM_DASH}
        sub={lastSub}
      />
      <StatTile label="Schedule" numeric value={ordinal(preview.sos_rank)} sub={`${preview.home_games} home · ${preview.away_games} away`} />
    </Tiles>
  );
}

export interface OddsLine {
  label: string;
  title: string;
  p: number;
}

/** The outcomes the league's rules allow, with their tooltips. */
export function oddsLines(p: Projection, rules: Pick<Rules, "field" | "conference_tournaments">): OddsLine[] {
  const field = rules.field;
  const regionals = field === 64 || field === 32;
  const supers = field === 64 || field === 16;
  const seeds = regionals ? field / 4 : Math.min(8, field);
  const lines: OddsLine[] = [{ label: "Conference title", title: "Won or shared the regular-season title", p: p.conf_title }];
  if (rules.conference_tournaments !== "none")
    lines.push({ label: "Conference tournament", title: "Won the conference tournament", p: p.conf_tournament });
  lines.push(
    { label: renameTerms("NCAA field"), title: `Made the field of ${field}`, p: p.field },
    {
      label: "National seed",
      title: regionals ? `A top-${seeds} seed, hosting a regional` : `A top-${seeds} seed`,
      p: p.national_seed,
    },
  );
  if (supers) lines.push({ label: "Super regional", title: regionals ? "Won a regional" : "Made the field", p: p.super_regional });
  lines.push(
    { label: renameTerms("Omaha"), title: renameTerms("Reached the College World Series"), p: p.cws },
    { label: "National title", title: renameTerms("Won the CWS Finals"), p: p.champion },
  );
  return lines;
}

export function OddsPanel({ projection, rules }: { projection: Projection; rules: Pick<Rules, "field" | "conference_tournaments"> }) {
  return (
    <ul className="preview-odds">
      {oddsLines(projection, rules).map((line) => {
        const text = formatOddsLine(line.p);
        const tone = text.startsWith("\u2212") ? "favourite" : text === "OTB" ? "faint" : "";
        return (
          <li key={line.label} title={line.title}>
            <span>{line.label}</span>
            <span className={`num ${tone}`}>{text}</span>
          </li>
        );
      })}
    </ul>
  );
}
