// Every program's team statistics of one season.
import { useEffect, useMemo, useState, type ReactNode } from "react";
import { api, type Id } from "../../frame/api";
import { Button } from "../../controls/Button";
import { ConferenceLink } from "../../frame/ConferenceLink";
import { DataTable, type Column } from "../../controls/DataTable";
import { Empty, Skeleton } from "../../frame/feedback";
import { ProgramLink } from "../../frame/ProgramLink";
import { SearchInput } from "../../controls/SearchInput";
import { Select } from "../../controls/Select";
import { Stepper } from "../../controls/Stepper";
import { useLoad } from "../../frame/useLoad";
import type { RecordsMeta } from "../historyTypes";
import { keptYear } from "./leaders";
import { formatTeamValue, offeredSeasons, teamRows, teamValueColumns, winShare, type LeagueTeamStats, type TeamStatLine } from "./teamBoard";
import { RetryLine } from "./RetryLine";

function teamColumns(reply: LeagueTeamStats): Array<Column<TeamStatLine>> {
  return [
    { key: "team", label: "Team", sort: (t) => t.school, render: (t) => <ProgramLink id={t.program_id}>{t.school}</ProgramLink> },
    {
      key: "conf",
      label: "Conf",
      title: "Conference",
      sort: (t) => t.conference,
      render: (t) => <ConferenceLink conference={t.conference} conferenceId={t.conference_id} />,
    },
    {
      key: "wl",
      label: "W-L",
      title: "Overall record",
      align: "right",
      sort: (t) => winShare(t.w, t.l),
      render: (t) => <span className="num">{`${t.w}-${t.l}`}</span>,
    },
    {
      key: "confwl",
      label: "Conf W-L",
      title: "Conference record",
      align: "right",
      hide: 1,
      sort: (t) => winShare(t.conf_w, t.conf_l),
      render: (t) => <span className="num">{`${t.conf_w}-${t.conf_l}`}</span>,
    },
    ...teamValueColumns(reply.columns).map(
      (c): Column<TeamStatLine> => ({
        key: `v-${c.key}`,
        label: c.label,
        title: c.title,
        align: "right",
        sort: c.sort,
        render: (t) => <span className="num">{formatTeamValue(c.value(t), c.kind)}</span>,
      }),
    ),
  ];
}

export function TeamStatsBoard({
  meta,
  programId,
  conferenceId,
  version,
  lead,
}: {
  meta: RecordsMeta;
  programId: Id;
  conferenceId: Id | null;
  version: number;
  lead?: ReactNode;
}) {
  const [chosen, setChosen] = useState<number | null>(null);
  const [whole, setWhole] = useState<number[] | null>(null);
  const [search, setSearch] = useState("");
  const [conference, setConference] = useState<Id | null>(null);

  const candidates = whole === null ? meta.years : meta.years.filter((y) => whole.includes(y));
  const season = keptYear(candidates, chosen);
  const { data, error, retry } = useLoad(
    () => (season === null ? Promise.resolve(undefined) : api.leagueTeamStats<LeagueTeamStats>(season)),
    `${season}:${version}`,
  );
  useEffect(() => {
    if (data) setWhole(data.years);
  }, [data]);

  const rows = useMemo(() => (data ? teamRows(data.teams, search, conference) : []), [data, search, conference]);
  const columns = useMemo(() => (data ? teamColumns(data) : []), [data]);
  const seasons = offeredSeasons(meta.years, whole, season);
  const conferences = [...meta.conferences].sort((a, b) => a.name.localeCompare(b.name));

  if (season === null) {
    return (
      <>
        {lead && <div className="toolbar">{lead}</div>}
        <Empty title="No games played" />
      </>
    );
  }

  return (
    <div className="team-board">
      <div className="toolbar">
        {lead}
        <Stepper label="Season" items={seasons} value={season} onChange={setChosen} />
        <SearchInput placeholder="School or conference" width={200} value={search} onChange={setSearch} />
        <Select<Id | "">
          label="Conference"
          width={220}
          value={conference ?? ""}
          options={[
            { value: "", label: "All conferences" },
            ...conferences.map((c) => ({ value: c.id, label: c.name, sub: c.id === conferenceId ? "Yours" : undefined })),
          ]}
          onChange={(v) => setConference(v === "" ? null : v)}
        />
        {(search !== "" || conference !== null) && (
          <Button
            size="sm"
            variant="quiet"
            onClick={() => {
              setSearch("");
              setConference(null);
            }}
          >
            Reset
          </Button>
        )}
        {data && <span className="faint toolbar-end">{rows.length} teams</span>}
      </div>
      {error ? (
        <RetryLine error={error} retry={retry} label="Retry team stats" />
      ) : !data ? (
        <Skeleton />
      ) : rows.length === 0 ? (
        <Empty title={data.teams.length > 0 ? "No matching teams" : "No games played"} />
      ) : (
        <DataTable
          compact
          className="player-ratings-table team-stats-table"
          columns={columns}
          rows={rows}
          rowKey={(t) => t.program_id}
          defaultSort={{ key: "wl", desc: true }}
          rowClass={(t) => (t.program_id === programId ? "ratings-mine" : undefined)}
        />
      )}
    </div>
  );
}
