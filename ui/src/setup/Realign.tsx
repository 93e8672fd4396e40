// The conference editor: rename, add and remove conferences and move programs
// between them; locked, it only shows the league (the prestige tiers).
import { useState } from "react";
import { Button } from "../controls/Button";
import { DataTable, type Column } from "../controls/DataTable";
import { Empty } from "../frame/feedback";
import { Field } from "../controls/Field";
import { EM_DASH } from "../format/format";
import { Icon } from "../controls/Icon";
import { SchoolSwatch } from "../frame/school";
import { Select } from "../controls/Select";
import { Level } from "../controls/Tiles";
import {
  MAX_ABBREV,
  MIN_CONFERENCE,
  memberCounts,
  newConferenceAbbrev,
  newConferenceKey,
  type WorkingConference,
  type WorkingMember,
} from "./universe";

export interface RealignProps {
  conferences: readonly WorkingConference[];
  members: readonly WorkingMember[];
  onChange?: (conferences: WorkingConference[], members: WorkingMember[]) => void;
  onEdit?: (memberKey: string) => void;
  locked?: boolean;
  fixedNames?: boolean;
  removable?: (conference: WorkingConference) => boolean;
}

const createdHere = (c: WorkingConference) => c.key.startsWith("new-");

export function Realign({
  conferences,
  members,
  onChange = () => {},
  onEdit,
  locked = false,
  fixedNames = false,
  removable = () => true,
}: RealignProps) {
  const [chosen, setChosen] = useState<string | null>(null);
  const counts = memberCounts(members);
  const countOf = (c: WorkingConference) => counts.get(c.key) ?? 0;

  const upper = conferences.filter((c) => countOf(c) > 0 || createdHere(c));
  const lower = conferences.filter((c) => countOf(c) === 0 && !createdHere(c));
  const current =
    conferences.find((c) => c.key === chosen) ?? upper[0] ?? lower[0] ?? conferences[0] ?? null;

  const setConference = (key: string, change: Partial<WorkingConference>) =>
    onChange(
      conferences.map((c) => (c.key === key ? { ...c, ...change } : c)),
      [...members],
    );
  const move = (memberKey: string, conference: string) =>
    onChange(
      [...conferences],
      members.map((m) => (m.key === memberKey ? { ...m, conference } : m)),
    );
  const add = () => {
    const conference = { key: newConferenceKey(), abbrev: newConferenceAbbrev(conferences), name: "New Conference" };
    onChange([...conferences, conference], [...members]);
    setChosen(conference.key);
  };
  const remove = (key: string) =>
    onChange(
      conferences.filter((c) => c.key !== key),
      [...members],
    );

  const confButton = (c: WorkingConference) => {
    const n = countOf(c);
    return (
      <button key={c.key} type="button" aria-pressed={c.key === current?.key} onClick={() => setChosen(c.key)}>
        <b>{c.abbrev === "" ? EM_DASH : c.abbrev}</b>
        <span className="realign-conf-name">{c.name}</span>
        <span className={n >= 1 && n < MIN_CONFERENCE ? "num bad" : "num muted"}>{n}</span>
      </button>
    );
  };

  const shown = current ? members.filter((m) => m.conference === current.key) : [];
  const abbrevOf = new Map(conferences.map((c) => [c.key, c.abbrev] as const));
  const candidates = current
    ? members
        .filter((m) => m.conference !== current.key)
        .sort((a, b) => a.school.localeCompare(b.school))
        .map((m) => ({ value: m.key, label: m.school, sub: abbrevOf.get(m.conference) ?? "" }))
    : [];
  const moveOptions = conferences.map((c) => ({
    value: c.key,
    label: c.abbrev === "" ? EM_DASH : c.abbrev,
    sub: String(countOf(c)),
  }));

  const columns: Column<WorkingMember>[] = [
    {
      key: "program",
      label: "Program",
      main: true,
      // The school's swatch shares the cell with the name's twelve letters.
      floor: 18,
      sort: (m) => m.school,
      render: (m) => (
        <span className="program-cell">
          <SchoolSwatch colors={{ primary: m.primary, secondary: m.secondary }} />
          <span className="cell-name">
            <b>{m.school}</b>
            <span>{m.nickname}</span>
          </span>
        </span>
      ),
    },
    { key: "prestige", label: "Prestige", sort: (m) => m.prestige, render: (m) => <Level value={m.prestige} /> },
  ];
  if (!locked) {
    columns.push({
      key: "conference",
      label: "Conference",
      render: (m) => (
        <Select
          label={`Move ${m.school}`}
          width={104}
          value={m.conference}
          options={moveOptions}
          onChange={(to) => move(m.key, to)}
        />
      ),
    });
  }
  if (onEdit) {
    columns.push({
      key: "edit",
      label: "",
      render: (m) => (
        <Button size="sm" variant="quiet" aria-label={`Edit ${m.school}`} onClick={() => onEdit(m.key)}>
          Edit
        </Button>
      ),
    });
  }

  return (
    <div className="realign">
      <nav className="realign-confs" aria-label="Conferences">
        {upper.map(confButton)}
        {lower.length > 0 && <span className="eyebrow">No members</span>}
        {lower.map(confButton)}
        {!locked && (
          <Button size="sm" className="realign-add" onClick={add}>
            <Icon name="build" /> New Conference
          </Button>
        )}
      </nav>
      <div className="realign-body">
        {current === null ? (
          <Empty title="No conferences" />
        ) : (
          <>
            <div className="realign-head">
              <Field label="Abbreviation">
                <input
                  className="input realign-abbrev"
                  maxLength={MAX_ABBREV}
                  value={current.abbrev}
                  disabled={fixedNames}
                  onChange={(event) => setConference(current.key, { abbrev: event.target.value })}
                />
              </Field>
              <Field label="Name">
                <input
                  className="input realign-name"
                  value={current.name}
                  disabled={fixedNames}
                  onChange={(event) => setConference(current.key, { name: event.target.value })}
                />
              </Field>
              {!locked && (
                <Field label="Add program">
                  <Select
                    label="Add program"
                    width={220}
                    value=""
                    options={[{ value: "", label: "Choose…" }, ...candidates]}
                    onChange={(key) => key !== "" && move(key, current.key)}
                  />
                </Field>
              )}
              {!locked && shown.length === 0 && removable(current) && (
                <Button variant="quiet" className="realign-remove" onClick={() => remove(current.key)}>
                  <Icon name="trash" /> Remove
                </Button>
              )}
            </div>
            {shown.length === 0 ? (
              <Empty title="No programs" />
            ) : (
              <DataTable
                compact
                columns={columns}
                rows={shown}
                rowKey={(m) => m.key}
                defaultSort={{ key: "prestige", desc: true }}
              />
            )}
          </>
        )}
      </div>
    </div>
  );
}
