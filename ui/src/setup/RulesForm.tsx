import type { ReactNode } from "react";
import type { ConferenceTournaments, Rules } from "../frame/api";
import { renameTerms } from "../format/naming";
import { Segmented } from "../controls/Segmented";
import { Slider } from "../controls/Slider";
import { Toggle } from "../controls/Toggle";
import { postseasonRounds, seasonGames, SEASON_WEEKS } from "../season/postseason";
import { fieldChoices } from "./universe";

export interface RulesFormProps {
  rules: Rules;
  onChange: (rules: Rules) => void;
  /** Programs in the league. */
  programs: number;
  /** Conferences in use, or tiers with promotion on. */
  conferences: number;
}

const tournaments: ReadonlyArray<{ value: ConferenceTournaments; label: string; sub: string }> = [
  { value: "standard", label: "Standard", sub: "Top four; conferences of 10+ send eight to two pods" },
  { value: "four_team", label: "Four-team", sub: "Top four for every conference" },
  { value: "none", label: "None", sub: "Regular-season champion takes the bid" },
];

export function roundsText(field: number): string {
  return postseasonRounds(field)
    .map((round) => {
      if (round === "regional") return `${field / 4} Regionals`;
      if (round === "super") return "8 Supers";
      return renameTerms("CWS");
    })
    .join(" → ");
}

function Rule({ label, sub, children }: { label: string; sub: ReactNode; children: ReactNode }) {
  return (
    <div className="rule">
      <span className="eyebrow">{label}</span>
      {children}
      <div className="sub">{sub}</div>
    </div>
  );
}

function OnOff({ checked, onChange, label }: { checked: boolean; onChange: (on: boolean) => void; label: string }) {
  return (
    <Toggle checked={checked} onChange={onChange} label={label}>
      {checked ? "On" : "Off"}
    </Toggle>
  );
}

export function RulesForm({ rules, onChange, programs, conferences }: RulesFormProps) {
  const set = <K extends keyof Rules>(key: K) => (value: Rules[K]) => onChange({ ...rules, [key]: value });
  const { field, promotion } = rules;

  return (
    <div className="rules-form">
      <Rule label="Field" sub={roundsText(field)}>
        <Segmented
          label="Field"
          value={field}
          options={fieldChoices(programs).map((size) => ({ value: size, label: String(size) }))}
          onChange={set("field")}
        />
      </Rule>
      <Rule
        label="Automatic bids"
        sub={
          rules.automatic_bids
            ? conferences > field
              ? `Best ${field} of ${conferences} champions by RPI`
              : `${conferences} conference champions`
            : `RPI top ${field}`
        }
      >
        <OnOff label="Automatic bids" checked={rules.automatic_bids} onChange={set("automatic_bids")} />
      </Rule>
      <Rule
        label="Conference tournaments"
        sub={tournaments.find((t) => t.value === rules.conference_tournaments)?.sub}
      >
        <Segmented
          label="Conference tournaments"
          value={rules.conference_tournaments}
          options={tournaments.map((t) => ({ value: t.value, label: t.label, title: t.sub }))}
          onChange={set("conference_tournaments")}
        />
      </Rule>
      <Rule
        label="Hosting standards"
        sub={
          rules.hosting_standards
            ? "Regionals need 4,000 seats and lights; supers 6,000"
            : "The better seed always hosts"
        }
      >
        <OnOff label="Hosting standards" checked={rules.hosting_standards} onChange={set("hosting_standards")} />
      </Rule>
      <Rule label="Conference weekends" sub={`Last ${rules.conference_weekends} of ${SEASON_WEEKS} weekends`}>
        <Slider
          label="Weekends"
          value={rules.conference_weekends}
          min={6}
          max={SEASON_WEEKS}
          step={1}
          onChange={set("conference_weekends")}
        />
      </Rule>
      <Rule label="Midweek games" sub={`${seasonGames(rules)}-game season`}>
        <OnOff label="Midweek games" checked={rules.midweek_games} onChange={set("midweek_games")} />
      </Rule>
      <Rule
        label="Coach firing"
        sub={
          rules.coach_firing
            ? "Firings on. Miss expectations and you're let go. Can't be changed later."
            : "No firings. Offers still come. Can't be changed later."
        }
      >
        <OnOff label="Coach firing" checked={rules.coach_firing} onChange={set("coach_firing")} />
      </Rule>
      <Rule
        label="Promotion & relegation"
        sub={
          promotion > 0
            ? `Can't be changed later. Top ${promotion} and bottom ${promotion} teams in each tier are promoted and relegated. Tiers start sorted by prestige.`
            : "The universe's conferences. Can't be changed later."
        }
      >
        <Segmented
          label="Promotion and relegation"
          value={promotion}
          options={[0, 1, 2, 3].map((p) => ({ value: p, label: p === 0 ? "Off" : String(p) }))}
          onChange={set("promotion")}
        />
      </Rule>
      <Rule
        label="Conference invites"
        sub={
          promotion > 0
            ? "Off with promotion and relegation"
            : rules.conference_invites
              ? "Win your conference and stronger ones nearby can invite you. Five seasons between moves."
              : "Conferences never change"
        }
      >
        {promotion > 0 ? (
          <b className="rule-fixed">Off</b>
        ) : (
          <OnOff label="Conference invites" checked={rules.conference_invites} onChange={set("conference_invites")} />
        )}
      </Rule>
    </div>
  );
}
