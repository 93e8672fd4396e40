// The selected program: its facts, the preview of its money, facilities,
// players and staff, the coach's rating split and the take-over form.
import type { FormEvent, ReactNode } from "react";
import { Button } from "../controls/Button";
import { ErrorText, Skeleton } from "../frame/feedback";
import { Field } from "../controls/Field";
import { formatMoney } from "../format/format";
import { KeyValues, Section } from "../frame/layout";
import { Money, PositionTag, Rating } from "../controls/Rating";
import { Slider } from "../controls/Slider";
import { Pips, StatTile, Tiles } from "../controls/Tiles";
import { RATING_FLOOR, RATING_MAX, SPLIT_TOTAL, type ProgramEntry } from "./programs";

export interface ProgramPreview {
  reserves: number;
  facilities: Array<{ label: string; level: number }>;
  boosters: number;
  booster_capacity: number;
  assistants: Array<{ id: number; name: string; recruiting: number; scouting: number; development: number }>;
  best: Array<{ id: number; first_name: string; last_name: string; position: string; class: string; ovr: number }>;
}

export type Split = readonly [number, number, number];

const splitRows = [
  { label: "Recruiting", sub: "Pitch budget and card quality" },
  { label: "Scouting", sub: "Scoutings a week" },
  { label: "Development", sub: "Training picks and player growth" },
] as const;

export interface ProgramDetailProps {
  program: ProgramEntry;
  preview: ProgramPreview | undefined;
  previewError: unknown;
  split: Split;
  onSplit: (split: Split) => void;
  firstName: string;
  lastName: string;
  onFirstName: (name: string) => void;
  onLastName: (name: string) => void;
  busy: boolean;
  error: unknown;
  onSubmit: () => void;
}

function PointsLeft({ left }: { left: number }) {
  const text = `${Math.abs(left)} ${left < 0 ? "over" : "to place"}`;
  return <span className={left < 0 ? "bad" : left === 0 ? "faint" : undefined}>{text}</span>;
}

function PreviewSections({ preview }: { preview: ProgramPreview }) {
  return (
    <>
      <Section label="Facilities">
        <ul className="preview-list">
          {preview.facilities.map((f) => (
            <li key={f.label}>
              <span>{f.label}</span>
              <Pips value={f.level} max={5} label={f.label} />
            </li>
          ))}
        </ul>
      </Section>
      <Section label="Best players">
        <ul className="preview-list">
          {preview.best.map((p) => (
            <li key={p.id}>
              <PositionTag position={p.position} quiet />
              <span className="preview-name">
                {p.first_name} {p.last_name} <span className="faint">{p.class}</span>
              </span>
              <Rating value={p.ovr} />
            </li>
          ))}
        </ul>
      </Section>
      <Section
        label="Assistants"
        actions={
          <span className="preview-heads eyebrow">
            <span title="Recruiting">Rec</span>
            <span title="Scouting">Sco</span>
            <span title="Development">Dev</span>
          </span>
        }
      >
        <ul className="preview-list">
          {preview.assistants.map((a) => (
            <li key={a.id}>
              <span className="preview-name">{a.name}</span>
              <span className="preview-ratings">
                <Rating value={a.recruiting} />
                <Rating value={a.scouting} />
                <Rating value={a.development} />
              </span>
            </li>
          ))}
        </ul>
      </Section>
    </>
  );
}

export function ProgramDetail(props: ProgramDetailProps) {
  const { program, preview, split } = props;
  const left = SPLIT_TOTAL - split[0] - split[1] - split[2];
  const ready = props.firstName.trim() !== "" && props.lastName.trim() !== "" && left === 0;

  const submit = (event: FormEvent) => {
    event.preventDefault();
    if (ready && !props.busy) props.onSubmit();
  };

  const location = `${program.city}, ${program.state}`;
  const facts: Array<readonly [string, ReactNode]> = [
    [
      "Location",
      <span className="choose-cut" title={location}>
        {location}
      </span>,
    ],
  ];
  if (preview) {
    facts.push(["Reserves", <Money value={preview.reserves} />]);
    facts.push([
      "Boosters",
      `${preview.boosters} · up to ${formatMoney(preview.booster_capacity)} a year`,
    ]);
  }

  return (
    <form className="choose-form" onSubmit={submit}>
      <div className="program-hero">
        <span className="program-hero-conf">{program.conference}</span>
        <span className="program-hero-school" title={program.school}>
          {program.school}
        </span>
        <span className="program-hero-nick" title={program.nickname}>
          {program.nickname}
        </span>
      </div>
      <Tiles columns={2}>
        <StatTile label="Prestige" value={program.prestige} numeric />
        <StatTile label="Team OVR" value={program.team_ovr} rating={program.team_ovr} numeric />
      </Tiles>
      <KeyValues className="choose-facts" items={facts} />
      {preview ? (
        <PreviewSections preview={preview} />
      ) : props.previewError !== null && props.previewError !== undefined ? (
        <ErrorText error={props.previewError} />
      ) : (
        <Skeleton rows={5} />
      )}
      <Section label="Your ratings" count={<PointsLeft left={left} />}>
        {splitRows.map((row, index) => (
          <Slider
            key={row.label}
            label={row.label}
            sub={row.sub}
            value={split[index]!}
            min={RATING_FLOOR}
            max={RATING_MAX}
            step={1}
            onChange={(value) => {
              const next = [...split] as [number, number, number];
              next[index] = value;
              props.onSplit(next);
            }}
          />
        ))}
      </Section>
      <div className="detail-foot choose-foot">
        <div className="choose-names">
          <Field label="First name">
            <input className="input" value={props.firstName} onChange={(e) => props.onFirstName(e.target.value)} />
          </Field>
          <Field label="Last name">
            <input className="input" value={props.lastName} onChange={(e) => props.onLastName(e.target.value)} />
          </Field>
        </div>
        <Button
          size="lg"
          variant="primary"
          type="submit"
          className="choose-take"
          title={`Take Over ${program.school}`}
          disabled={!ready}
          busy={props.busy}
        >
          <span className="choose-cut">Take Over {program.school}</span>
        </Button>
        <ErrorText error={props.error} />
      </div>
    </form>
  );
}
