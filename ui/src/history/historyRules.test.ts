import { describe, expect, it } from "vitest";
import type { HometownPlayer } from "../hometown/hometownTypes";
import { conferenceSummary } from "./conference/conferenceRules";
import type { ConferenceYear, Finish, LedgerRow, SeasonStanding, TimelineYear } from "./historyReplies";
import type { RecordsMeta } from "./historyTypes";
import { spanPlayers } from "./hometowns/hometownSpan";
import { applyNaming } from "../format/naming";
import { bestSort, conferenceChoices, countLabel, ledgerPct, ledgerRows, ledgerStatus } from "./league/ledgerRules";
import { repeatLine, timelineTiles } from "./timeline/timelineRules";

const standing = (program_id: number, school: string, finish: Finish = "champion"): SeasonStanding => ({
  program_id, school, conference: "MAG", w: 40, l: 20, conf_w: 20, conf_l: 10, rpi_rank: null, finish,
});
const year = (y: number, champion: SeasonStanding | null): TimelineYear => ({
  year: y, champion, runner_up: null, final_series: null, rpi_top: null, awards: [],
});
const A = standing(1, "Alder");
const B = standing(2, "Birch");
const C = standing(3, "Cedar");

describe("timeline tiles", () => {
  it.each([
    { name: "ties go to the champion first in the newest-first list", years: [year(2030, B), year(2029, A), year(2028, A), year(2027, B)], most: [2, "Birch"], mine: 2, repeats: 1 },
    { name: "back-to-back titles A, A, B", years: [year(2029, A), year(2028, A), year(2027, B)], most: [2, "Alder"], mine: 2, repeats: 1 },
    { name: "a season without a champion breaks no run and counts nothing", years: [year(2029, A), year(2028, null), year(2027, A)], most: [2, "Alder"], mine: 2, repeats: 0 },
    { name: "no champion at all", years: [year(2027, null)], most: [0, null], mine: 0, repeats: 0 },
    { name: "three in a row are two repeats", years: [year(2029, C), year(2028, C), year(2027, C)], most: [3, "Cedar"], mine: 0, repeats: 2 },
  ])("$name", ({ years, most, mine, repeats }) => {
    const t = timelineTiles(years, 1);
    expect([t.mostTitles, t.mostTitlesSchool]).toEqual(most);
    expect(t.yourTitles).toBe(mine);
    expect(t.repeats).toBe(repeats);
    expect(t.seasons).toBe(years.length);
  });

  it("counts distinct champions and words the repeat line", () => {
    expect(timelineTiles([year(2029, A), year(2028, B), year(2027, A)], 1).differentChampions).toBe(2);
    expect(repeatLine(0)).toBeUndefined();
    expect(repeatLine(1)).toBe("1 repeat title league-wide");
    expect(repeatLine(3)).toBe("3 repeat titles league-wide");
  });
});

describe("conference summary", () => {
  it("sums bids and counts titles and CWS-or-better seasons", () => {
    const y = (bids: number, deepest: SeasonStanding | null): ConferenceYear => ({ year: 2027, regular: null, tournament: null, bids, deepest });
    const years = [y(3, standing(1, "A", "champion")), y(2, standing(1, "A", "finals")), y(1, standing(1, "A", "cws")), y(2, standing(1, "A", "super")), y(0, null)];
    expect(conferenceSummary(years)).toEqual({ seasons: 5, bids: 8, titles: 1, cwsSeasons: 3 });
  });
});

const ledger = (school: string, conference: string, extra: Partial<LedgerRow> = {}): LedgerRow => ({
  program_id: school.length, school, conference, seasons: 2, w: 10, l: 6, titles: 0, finals: 0, omaha: 0, tourneys: 0,
  conf_titles: 0, conf_tourneys: 0, best: "none", best_year: 2027, last_title: null, prestige: 50, prestige_start: 50, ...extra,
});

describe("league ledger", () => {
  const rows = [ledger("North Ridge", "MAG"), ledger("Ridgeway", "LIB"), ledger("Lakeside", "MAG")];
  it.each([
    { conference: "all", search: "", shown: ["North Ridge", "Ridgeway", "Lakeside"] },
    { conference: "all", search: "  rIDGE ", shown: ["North Ridge", "Ridgeway"] },
    { conference: "MAG", search: "ridge", shown: ["North Ridge"] },
    { conference: "LIB", search: "lake", shown: [] },
  ])("conference $conference and search '$search'", ({ conference, search, shown }) => {
    expect(ledgerRows(rows, conference, search).map((r) => r.school)).toEqual(shown);
  });

  it("words the status by the first row's seasons", () => {
    expect(ledgerStatus(3, [ledger("A", "X", { seasons: 1 })])).toBe("3 programs · 1 season");
    expect(ledgerStatus(2, [ledger("A", "X", { seasons: 2 })])).toBe("2 programs · 2 seasons");
  });

  it.each([
    { naming: null, series: "Series", bids: "Bids" },
    { naming: { series_short: "CWS", playoff: "NCAA" }, series: "CWS", bids: "NCAA" },
  ])("heads a count with the league's short term, or a word for a long one ($series, $bids)", ({ naming, series, bids }) => {
    applyNaming(naming);
    try {
      expect([countLabel("CWS", "Series"), countLabel("NCAA", "Bids")]).toEqual([series, bids]);
    } finally {
      applyNaming(null);
    }
  });

  it("writes the pct without its leading zero and never divides by zero", () => {
    expect(ledgerPct(5, 3)).toBe(".625");
    expect(ledgerPct(0, 0)).toBe(".000");
    expect(ledgerPct(4, 0)).toBe("1.000");
  });

  it("sorts the best finish by depth, then year", () => {
    const sorted = [
      ledger("a", "X", { best: "champion", best_year: 2027 }),
      ledger("b", "X", { best: "finals", best_year: 2030 }),
      ledger("c", "X", { best: "champion", best_year: 2029 }),
    ].sort((x, y) => bestSort(y) - bestSort(x));
    expect(sorted.map((r) => r.school)).toEqual(["c", "a", "b"]);
  });

  it("lists each conference once in natural order, named from the metadata", () => {
    const meta: RecordsMeta = { years: [], award_years: [], programs: [], conferences: [{ id: 1, name: "Magnolia Conference", abbrev: "MAG" }] };
    const choices = conferenceChoices([ledger("a", "MAG"), ledger("b", "C10"), ledger("c", "C9"), ledger("d", "MAG")], meta);
    expect(choices).toEqual([
      { value: "all", label: "All conferences" },
      { value: "C9", label: "C9" },
      { value: "C10", label: "C10" },
      { value: "MAG", label: "Magnolia Conference" },
    ]);
  });
});

describe("hometown span", () => {
  const player = (id: number, last_year: number | null, current: boolean): HometownPlayer => ({
    id, first_name: "P", last_name: String(id), position: "SS", hometown: "Town", home_state: "TX",
    lat: 30, lon: -95, miles: 10, first_year: last_year, last_year, current,
  });
  const players = [player(1, 2026, false), player(2, 2027, false), player(3, 2031, true), player(4, null, true), player(5, 2021, false), player(6, null, false)];
  it.each([
    { span: "all" as const, newest: 2031, ids: [1, 2, 3, 4, 5, 6] },
    { span: "5" as const, newest: 2031, ids: [2, 3, 4] },
    { span: "10" as const, newest: 2031, ids: [1, 2, 3, 4] },
    { span: "now" as const, newest: 2031, ids: [3, 4] },
    { span: "5" as const, newest: undefined, ids: [1, 2, 3, 4, 5, 6] },
    { span: "now" as const, newest: undefined, ids: [3, 4] },
  ])("$span with newest award year $newest", ({ span, newest, ids }) => {
    expect(spanPlayers(players, span, newest).map((p) => p.id)).toEqual(ids);
  });
});
