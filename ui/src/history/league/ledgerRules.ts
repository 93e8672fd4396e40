// The rules of the League view: which ledger rows show, the conference choices and the status line.
import { compareSortValues } from "../../controls/DataTable";
import { renameTerms } from "../../format/naming";
import type { RecordsMeta } from "../historyTypes";
import type { Finish, LedgerRow } from "../historyReplies";

export const FINISH_ORDER: Readonly<Record<Finish, number>> = {
  none: 0,
  conference: 1,
  regional: 2,
  super: 3,
  cws: 4,
  finals: 5,
  champion: 6,
};

export function ledgerRows(rows: readonly LedgerRow[], conference: string, search: string): LedgerRow[] {
  const text = search.trim().toLocaleLowerCase();
  return rows.filter(
    (r) => (conference === "all" || r.conference === conference) && (text === "" || r.school.toLocaleLowerCase().includes(text)),
  );
}

export function conferenceChoices(rows: readonly LedgerRow[], meta: RecordsMeta): Array<{ value: string; label: string }> {
  const abbrevs = [...new Set(rows.map((r) => r.conference))].sort(compareSortValues);
  return [
    { value: "all", label: "All conferences" },
    ...abbrevs.map((a) => ({ value: a, label: meta.conferences.find((c) => c.abbrev === a)?.name ?? a })),
  ];
}

export function ledgerStatus(shown: number, rows: readonly LedgerRow[]): string {
  const seasons = rows[0]?.seasons ?? 0;
  return `${shown} programs · ${seasons} ${seasons === 1 ? "season" : "seasons"}`;
}

/** Win share to three places without the leading zero: .625. */
export function ledgerPct(w: number, l: number): string {
  return (w / Math.max(1, w + l)).toFixed(3).replace(/^0/, "");
}

export function bestSort(row: LedgerRow): number {
  return FINISH_ORDER[row.best] * 10000 + row.best_year;
}

/**
 * A count column's heading over one number: the league's own term where it is short ("CWS"),
 * else a plain word; the column's title carries the long name.
 */
export function countLabel(term: string, word: string): string {
  const renamed = renameTerms(term);
  return renamed.length <= 6 ? renamed : word;
}
