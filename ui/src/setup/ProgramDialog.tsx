import { useState, type FormEvent } from "react";
import { Button } from "../controls/Button";
import { Field } from "../controls/Field";
import { Modal } from "../dialogs/Modal";
import { SchoolSwatch } from "../frame/school";
import type { Program } from "./universe";

/** Every field as typed. */
export type ProgramForm = Record<keyof Program, string>;

const COLOR = /^#[0-9a-f]{6}$/i;
const WHOLE = /^\d+$/;

export function formOf(program: Program): ProgramForm {
  return {
    conference: program.conference,
    school: program.school,
    nickname: program.nickname,
    city: program.city,
    state: program.state,
    lat: String(program.lat),
    lon: String(program.lon),
    prestige: String(program.prestige),
    primary: program.primary,
    secondary: program.secondary,
  };
}

function inRange(text: string, limit: number): boolean {
  const trimmed = text.trim();
  const value = Number(trimmed);
  return trimmed !== "" && Number.isFinite(value) && Math.abs(value) <= limit;
}

export function programProblems(form: ProgramForm, otherSchools: readonly string[]): string[] {
  const problems: string[] = [];
  const missing = (["school", "nickname", "city", "state"] as const).filter((key) => form[key].trim() === "");
  if (missing.length > 0) problems.push(`Missing ${missing.join(", ")}`);
  const school = form.school.trim();
  const lower = school.toLowerCase();
  if (school !== "" && otherSchools.some((other) => other.trim().toLowerCase() === lower)) {
    problems.push(`${school} is already in the universe`);
  }
  if (!inRange(form.lat, 90)) problems.push("Latitude runs −90 to 90");
  if (!inRange(form.lon, 180)) problems.push("Longitude runs −180 to 180");
  const prestige = form.prestige.trim();
  if (!WHOLE.test(prestige) || Number(prestige) > 99) problems.push("Prestige runs 0–99");
  if (!COLOR.test(form.primary) || !COLOR.test(form.secondary)) problems.push("Colors are #rrggbb");
  return problems;
}

export function programFrom(start: Program, form: ProgramForm): Program {
  return {
    ...start,
    school: form.school.trim(),
    nickname: form.nickname.trim(),
    city: form.city.trim(),
    state: form.state.trim(),
    lat: Number(form.lat.trim()),
    lon: Number(form.lon.trim()),
    prestige: Number(form.prestige.trim()),
    primary: form.primary.toUpperCase(),
    secondary: form.secondary.toUpperCase(),
  };
}

export interface ProgramDialogProps {
  program: Program;
  otherSchools: readonly string[];
  onSave: (program: Program) => void;
  onClose: () => void;
}

export function ProgramDialog({ program, otherSchools, onSave, onClose }: ProgramDialogProps) {
  const [form, setForm] = useState<ProgramForm>(() => formOf(program));
  const problems = programProblems(form, otherSchools);
  const set = (key: keyof Program) => (value: string) => setForm((f) => ({ ...f, [key]: value }));

  const submit = (event: FormEvent) => {
    event.preventDefault();
    if (problems.length === 0) onSave(programFrom(program, form));
  };

  const text = (label: string, key: keyof Program, extra: { inputMode?: "decimal" | "numeric"; maxLength?: number } = {}) => (
    <Field label={label}>
      <input className="input" value={form[key]} onChange={(event) => set(key)(event.target.value)} {...extra} />
    </Field>
  );

  const color = (label: string, key: "primary" | "secondary") => {
    const value = form[key];
    const valid = COLOR.test(value);
    return (
      <Field label={label}>
        <span className="program-color">
          <input
            className="input num"
            value={value}
            maxLength={7}
            spellCheck={false}
            onChange={(event) => set(key)(event.target.value)}
          />
          <input
            type="color"
            aria-label={`${label} picker`}
            value={valid ? value.toLowerCase() : "#000000"}
            onChange={(event) => set(key)(event.target.value)}
          />
        </span>
      </Field>
    );
  };

  const swatch = {
    primary: COLOR.test(form.primary) ? form.primary : program.primary,
    secondary: COLOR.test(form.secondary) ? form.secondary : program.secondary,
  };

  return (
    <Modal label={`Edit ${program.school}`} className="setup-modal" onClose={onClose}>
      <form className="import-dialog program-dialog" onSubmit={submit}>
        <h2 className="title program-title">
          <SchoolSwatch colors={swatch} />
          {form.school.trim() || program.school}
        </h2>
        <div className="program-grid">
          {text("School", "school")}
          {text("Nickname", "nickname")}
          {text("City", "city")}
          {text("State", "state")}
          {text("Latitude", "lat", { inputMode: "decimal" })}
          {text("Longitude", "lon", { inputMode: "decimal" })}
          {text("Prestige", "prestige", { inputMode: "numeric", maxLength: 2 })}
          <span />
          {color("Primary", "primary")}
          {color("Secondary", "secondary")}
        </div>
        {problems.length > 0 && (
          <ul className="setup-problems">
            {problems.map((p) => (
              <li key={p}>{p}</li>
            ))}
          </ul>
        )}
        <div className="dialog-actions">
          <Button variant="quiet" onClick={onClose}>
            Cancel
          </Button>
          <Button variant="primary" type="submit" disabled={problems.length > 0}>
            Save
          </Button>
        </div>
      </form>
    </Modal>
  );
}
