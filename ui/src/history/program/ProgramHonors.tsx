// The honours of a program's players: the all-time trophy grid and the list of
// awards, national only or all.
import { useState } from "react";
import { api, type Id } from "../../frame/api";
import { DataTable, type Column } from "../../controls/DataTable";
import { Empty, LoadState } from "../../frame/feedback";
import { Icon } from "../../controls/Icon";
import { Section } from "../../frame/layout";
import { PlayerLink } from "../../frame/ProfileProvider";
import { PositionTag } from "../../controls/Rating";
import { Segmented } from "../../controls/Segmented";
import { useLoad } from "../../frame/useLoad";
import { honorText, scopedHonors, trophies, type HonorEntry, type HonorsScope } from "./honors";

const columns: Column<HonorEntry>[] = [
  { key: "year", label: "Year", sort: (h) => h.year, render: (h) => h.year },
  {
    key: "honor",
    label: "Honor",
    shrink: true,
    render: (h) => (h.kind.endsWith("_of_year") ? <b>{honorText(h)}</b> : honorText(h)),
  },
  {
    key: "player",
    label: "Player",
    main: true,
    sort: (h) => h.name,
    render: (h) => <PlayerLink id={h.player_id}>{h.name}</PlayerLink>,
  },
  { key: "pos", label: "Pos", render: (h) => <PositionTag position={h.slot ?? h.position} /> },
  { key: "yr", label: "Yr", render: (h) => <span className="muted">{h.class}</span> },
  { key: "line", label: "Season", hide: 1, render: (h) => <span className="muted">{h.line}</span> },
];

function TrophyGrid({ entries }: { entries: readonly HonorEntry[] }) {
  return (
    <div className="trophy-block">
      <span className="eyebrow">All-time honors</span>
      <ul className="trophy-grid" aria-label="All-time honors by award">
        {trophies(entries).map((t) => (
          <li
            key={t.label}
            className={t.count === 0 ? "trophy is-empty" : "trophy"}
            aria-label={`${t.count} ${t.label} honors`}
          >
            <Icon name="trophy" />
            <span className="trophy-label">{t.label}</span>
            <span className="trophy-count num">x{t.count}</span>
          </li>
        ))}
      </ul>
    </div>
  );
}

export function ProgramHonors({ programId, version }: { programId: Id; version: number }) {
  const [scope, setScope] = useState<HonorsScope>("national");
  const { data, error, retry } = useLoad(() => api.programHonors<HonorEntry[]>(programId), [programId, version]);
  const shown = data ? scopedHonors(data, scope) : [];
  return (
    <Section
      label="Honors"
      count={data ? shown.length : undefined}
      actions={
        <Segmented<HonorsScope>
          label="Honors scope"
          size="sm"
          value={scope}
          onChange={setScope}
          options={[
            { value: "national", label: "National" },
            { value: "all", label: "All" },
          ]}
        />
      }
    >
      {!data ? (
        <LoadState error={error} retry={retry} />
      ) : (
        <>
          <TrophyGrid entries={data} />
          {shown.length === 0 ? (
            <Empty title={scope === "national" ? "No national honors yet" : "No honors yet"} />
          ) : (
            <DataTable
              columns={columns}
              rows={shown}
              rowKey={(h) => `${h.year}:${h.kind}:${h.conference_id ?? "n"}:${h.team}:${h.slot ?? ""}:${h.player_id}`}
              compact
            />
          )}
        </>
      )}
    </Section>
  );
}
