// The conference page's member table with its search.
import { useState } from "react";
import type { Id } from "../frame/api";
import { DataTable, type Column } from "../controls/DataTable";
import { Empty } from "../frame/feedback";
import { EM_DASH } from "../format/format";
import { ProgramLink } from "../frame/ProgramLink";
import { Rating } from "../controls/Rating";
import { SearchInput } from "../controls/SearchInput";
import { locationOf, matchesProgram, type Member } from "./conferenceRules";

const MISSING_LAST = Number.MAX_SAFE_INTEGER;

const columns: Column<Member>[] = [
  {
    key: "program",
    label: "Program",
    main: true,
    sort: (m) => m.school,
    render: (m) => (
      <span className="conf-program">
        <b>
          <ProgramLink id={m.id}>{m.school}</ProgramLink>
        </b>{" "}
        <span className="faint">{m.nickname}</span>
      </span>
    ),
  },
  { key: "location", label: "Location", hide: 2, sort: (m) => `${m.state ?? ""}\u0000${m.city ?? ""}`, render: (m) => locationOf(m) },
  {
    key: "ovr",
    label: "OVR",
    title: "Mean roster overall rating",
    align: "center",
    sort: (m) => m.team_ovr ?? 0,
    render: (m) => <Rating value={m.team_ovr} />,
  },
  { key: "prestige", label: "Prestige", align: "right", sort: (m) => m.prestige, render: (m) => <span className="num">{m.prestige}</span> },
  { key: "overall", label: "Overall", align: "right", sort: (m) => m.record.w, render: (m) => <span className="num">{m.record.w}-{m.record.l}</span> },
  {
    key: "conf",
    label: "Conf",
    title: "Conference record",
    align: "right",
    sort: (m) => m.record.conf_w,
    render: (m) => <span className="num">{m.record.conf_w}-{m.record.conf_l}</span>,
  },
  {
    key: "rpi",
    label: "RPI",
    align: "right",
    sort: (m) => m.record.rpi_rank ?? MISSING_LAST,
    render: (m) => <span className="num">{m.record.rpi_rank ?? EM_DASH}</span>,
  },
];

export function ConferencePrograms({ members, programId }: { members: readonly Member[]; programId: Id }) {
  const [query, setQuery] = useState("");
  const shown = members.filter((m) => matchesProgram(m, query));
  return (
    <>
      <div className="toolbar">
        <SearchInput value={query} onChange={setQuery} placeholder="Find a program" width={240} />
        <span className="toolbar-end muted">{shown.length} programs</span>
      </div>
      {shown.length === 0 ? (
        <Empty title="No matching programs" />
      ) : (
        <DataTable
          compact
          className="conference-programs"
          columns={columns}
          rows={shown}
          rowKey={(m) => m.id}
          defaultSort={{ key: "program", desc: false }}
          rowClass={(m) => (m.id === programId ? "mine" : undefined)}
        />
      )}
    </>
  );
}
