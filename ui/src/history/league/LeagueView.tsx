// The all-time program ledger: every program's record, titles and runs.
import { useState } from "react";
import { api } from "../../frame/api";
import { DataTable, type Column } from "../../controls/DataTable";
import { Empty } from "../../frame/feedback";
import { formatSigned } from "../../format/format";
import { finishLabels, renameTerms } from "../../format/naming";
import { SearchInput } from "../../controls/SearchInput";
import { Select } from "../../controls/Select";
import { useKeptLoad } from "../../frame/useKeptLoad";
import { conferenceColumn, schoolColumn } from "../historyColumns";
import { LoadBlock } from "../LoadBlock";
import type { HistoryViewProps } from "../historyTypes";
import type { LedgerRow } from "../historyReplies";
import { bestSort, conferenceChoices, countLabel, ledgerPct, ledgerRows, ledgerStatus } from "./ledgerRules";

type CountKey = "titles" | "finals" | "omaha" | "tourneys" | "conf_titles" | "conf_tourneys";

function count(key: CountKey, label: string, title: string, hide?: 1 | 2): Column<LedgerRow> {
  return {
    key,
    label,
    title,
    hide,
    align: "right",
    sort: (r) => r[key],
    render: (r) => <span className={r[key] === 0 ? "num faint" : "num"}>{r[key]}</span>,
  };
}

function Delta({ row }: { row: LedgerRow }) {
  const d = row.prestige - row.prestige_start;
  return <span className={d > 0 ? "good" : d < 0 ? "bad" : "muted"}>{formatSigned(d)}</span>;
}

function ledgerColumns(): Column<LedgerRow>[] {
  return [
    { ...schoolColumn<LedgerRow>(), main: true },
    conferenceColumn<LedgerRow>("Conf"),
    {
      key: "wl",
      label: "W-L",
      align: "right",
      sort: (r) => r.w,
      render: (r) => (
        <span className="num">
          {r.w}-{r.l}
        </span>
      ),
    },
    {
      key: "pct",
      label: "Pct",
      align: "right",
      sort: (r) => r.w / Math.max(1, r.w + r.l),
      render: (r) => <span className="num">{ledgerPct(r.w, r.l)}</span>,
    },
    count("titles", "Titles", "National titles"),
    count("finals", "Finals", renameTerms("CWS Finals reached"), 2),
    count("omaha", countLabel("CWS", "Series"), renameTerms("College World Series trips")),
    count("tourneys", countLabel("NCAA", "Bids"), renameTerms("National tournament appearances")),
    count("conf_titles", "Conf", "Regular-season conference titles", 2),
    count("conf_tourneys", "Tourn", "Conference tournament titles", 2),
    {
      key: "best",
      label: "Best finish",
      hide: 1,
      sort: bestSort,
      render: (r) =>
        r.best === "none" ? (
          <span className="faint">—</span>
        ) : (
          <span>
            {finishLabels[r.best]} <span className="faint num">{r.best_year}</span>
          </span>
        ),
    },
    {
      key: "prestige",
      label: "Prestige",
      title: "Now, and the change since the first season",
      align: "right",
      sort: (r) => r.prestige,
      render: (r) => (
        <span className="num">
          {r.prestige} <Delta row={r} />
        </span>
      ),
    },
  ];
}

function Ledger({ rows, meta, programId }: { rows: LedgerRow[]; meta: HistoryViewProps["meta"]; programId: HistoryViewProps["programId"] }) {
  const [search, setSearch] = useState("");
  const [conference, setConference] = useState("all");
  if (rows.length === 0) return <Empty title="No completed seasons" />;
  const shown = ledgerRows(rows, conference, search);
  return (
    <>
      <div className="toolbar">
        <SearchInput value={search} onChange={setSearch} placeholder="School" width={220} />
        <Select<string>
          label="Conference"
          width={220}
          value={conference}
          options={conferenceChoices(rows, meta)}
          onChange={setConference}
        />
        <span className="toolbar-end muted">{ledgerStatus(shown.length, rows)}</span>
      </div>
      {shown.length === 0 ? (
        <Empty title="No matching programs" />
      ) : (
        <DataTable
          className="history-ledger"
          compact
          columns={ledgerColumns()}
          rows={shown}
          rowKey={(r) => r.program_id}
          selectedKey={programId}
        />
      )}
    </>
  );
}

export function LeagueView({ meta, programId, version }: HistoryViewProps) {
  const load = useKeptLoad(() => api.programLedger<LedgerRow[]>(), String(version));
  return <LoadBlock load={load}>{(rows) => <Ledger rows={rows} meta={meta} programId={programId} />}</LoadBlock>;
}
