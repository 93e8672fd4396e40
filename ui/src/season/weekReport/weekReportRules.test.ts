import { describe, expect, it } from "vitest";
import { baseReport } from "./testReport";
import {
  bandEyebrow,
  bandLine,
  climb,
  dialogLabel,
  entranceTimes,
  formatAvg,
  formatEra,
  formatOps,
  hitterLine,
  mandateSub,
  nextRun,
  oddsChange,
  percent,
  pitcherLine,
  placeSub,
  raceGamesBack,
  verdictTone,
  type NextGame,
  type RaceRow,
  type WeekHitter,
  type WeekPitcher,
  type WeekReport,
} from "./weekReportRules";

const hitter = (extra: Partial<WeekHitter> = {}): WeekHitter => ({
  player_id: 1,
  name: "Sam Bat",
  position: "SS",
  program_id: 1,
  school: "Ours",
  pa: 14,
  ab: 12,
  h: 5,
  doubles: 0,
  triples: 0,
  hr: 0,
  rbi: 0,
  r: 0,
  bb: 0,
  sb: 0,
  so: 0,
  ops: 0.5,
  ...extra,
});

const pitcher = (extra: Partial<WeekPitcher> = {}): WeekPitcher => ({
  player_id: 2,
  name: "Al Arm",
  program_id: 1,
  school: "Ours",
  games: 2,
  starts: 1,
  outs: 20,
  h: 6,
  er: 2,
  bb: 1,
  so: 8,
  w: 0,
  l: 0,
  sv: 0,
  ...extra,
});

describe("labels and the band", () => {
  it("names the weeks asked for in the label and the clamped weeks in the eyebrow", () => {
    expect(dialogLabel(4, 4)).toBe("Week 4 report");
    expect(dialogLabel(3, 99)).toBe("Weeks 3–99 report");
    const span = baseReport({ from_week: 3, to_week: 6 });
    expect(bandEyebrow(span)).toBe("Weeks 3–6");
    const conf = { week: 3, opponent_id: 2, opponent: "Rice", home: true, conference: true, rival: false, games: [], verdict: null };
    expect(bandEyebrow(baseReport({ series: [conf] }))).toBe("Week 3 · AAC");
  });

  it.each([
    [{ w: 2, l: 1, record: [10, 4], conf_record: [4, 2], streak: 3 }, "this week", "10-4 · 4-2 AAC · W3"],
    [{ from_week: 1, to_week: 5, w: 12, l: 8, record: [12, 8], streak: -2 }, "in the span", "12-8 · L2"],
    [{ title: "Idle week", record: [7, 7] }, null, "7-7"],
  ] as const)("writes the band line of %o", (extra, span, rest) => {
    expect(bandLine(baseReport(extra as Partial<WeekReport>))).toEqual({ span, rest });
  });
});

describe("tiles", () => {
  it.each([
    [null, 5, null],
    [5, 5, null],
    [12, 7, { text: "▲5", tone: "good" }],
    [7, 12, { text: "▼5", tone: "bad" }],
  ] as const)("marks a move from %s to %s", (before, after, mark) => {
    expect(climb(before, after)).toEqual(mark);
  });

  it.each([
    [0.995, ">99%"],
    [0.9949, "99%"],
    [0.004, "<1%"],
    [0, "0%"],
    [0.456, "46%"],
  ])("shows %s as %s", (p, text) => expect(percent(p)).toBe(text));

  it("marks the field odds by whole points", () => {
    expect(oddsChange(0.4, 0.404)).toBeNull();
    expect(oddsChange(0.4, 0.52)).toEqual({ text: "▲12", tone: "good" });
    expect(oddsChange(0.52, 0.4)).toEqual({ text: "▼12", tone: "bad" });
  });

  it.each([
    [{ place: { before: null, after: null } }, "Conference play ahead"],
    [{ place: { before: 1, after: 3 }, games_back: 1.5 }, "1.5 GB"],
    [{ place: { before: 2, after: 1 }, games_back: 0 }, "Leads"],
    [{ place: { before: 1, after: 2 }, games_back: 0 }, "Tied for first"],
  ])("writes the conference sub-line of %o", (extra, text) => {
    expect(placeSub(baseReport(extra as Partial<WeekReport>))).toBe(text);
  });

  it.each([
    [{ pace: { before: "behind", after: "ahead" }, goal_rpi: 25, rpi: { before: 40, after: 20 } }, "Was Behind"],
    [{ pace: { before: "ahead", after: "ahead" }, goal_rpi: 25, rpi: { before: 30, after: 20 } }, "Inside by 5"],
    [{ pace: { before: "behind", after: "behind" }, goal_rpi: 25, rpi: { before: 30, after: 30 } }, "5 spots out"],
    [{ pace: { before: null, after: "on_track" }, goal_rpi: 25, rpi: { before: null, after: 25 } }, "On the line"],
    [{ pace: { before: null, after: null }, goal_rpi: null, rpi: { before: null, after: 12 } }, ""],
  ])("writes the mandate sub-line of %o", (extra, text) => {
    expect(mandateSub(baseReport(extra as Partial<WeekReport>))).toBe(text);
  });
});

describe("results and players", () => {
  const game = (runs_for: number, runs_against: number) => ({ game_id: runs_for * 10 + runs_against, weekday: "Fri", runs_for, runs_against });

  it.each([
    [[game(5, 1)], undefined],
    [[game(5, 1), game(2, 3), game(4, 0)], "good"],
    [[game(5, 1), game(2, 3), game(1, 4)], "bad"],
    [[game(5, 1), game(2, 3)], undefined],
  ])("tones a series by its games won (%#)", (games, tone) => expect(verdictTone(games)).toBe(tone));

  it("writes hitter lines with each count only when it is not 0", () => {
    expect(hitterLine(hitter())).toBe("5-12");
    expect(hitterLine(hitter({ hr: 1, triples: 2, doubles: 3, rbi: 4, sb: 1, bb: 2 }))).toBe("5-12, HR, 2 3B, 3 2B, 4 RBI, SB, 2 BB");
  });

  it.each([
    [{ l: 4 }, "0-4, 6.2 IP, 6 H, 2 ER, 1 BB, 8 K"],
    [{ w: 2, l: 1 }, "2-1, 6.2 IP, 6 H, 2 ER, 1 BB, 8 K"],
    [{ w: 1, sv: 2 }, "1-0, 2 SV, 6.2 IP, 6 H, 2 ER, 1 BB, 8 K"],
    [{ sv: 1, l: 1 }, "1 SV, 6.2 IP, 6 H, 2 ER, 1 BB, 8 K"],
    [{}, "6.2 IP, 6 H, 2 ER, 1 BB, 8 K"],
  ])("writes the pitcher line of %o", (extra, text) => expect(pitcherLine(pitcher(extra))).toBe(text));

  it("formats the big figures", () => {
    expect(formatOps(0.8125)).toBe(".813");
    expect(formatOps(1.1667)).toBe("1.167");
    expect(formatEra({ er: 2, outs: 21 })).toBe("2.57");
    expect(formatEra({ er: 2, outs: 0 })).toBe("—");
    expect(formatAvg({ h: 1, ab: 9 })).toBe(".111");
    expect(formatAvg({ h: 0, ab: 0 })).toBe("---");
  });
});

describe("race and next games", () => {
  const row = (conf_w: number, conf_l: number): RaceRow => ({ program_id: conf_w, school: "X", conf_w, conf_l, w: 0, l: 0, place: 1, prior: null });

  it("counts games back from the first row, a dash at 0 or less", () => {
    expect(raceGamesBack(row(6, 2), row(6, 2))).toBe("—");
    expect(raceGamesBack(row(6, 2), row(5, 2))).toBe("0.5");
    expect(raceGamesBack(row(6, 2), row(4, 4))).toBe("2");
    expect(raceGamesBack(row(6, 3), row(7, 3))).toBe("—");
  });

  const next = (opponent_id: number, weekday: string, home = true): NextGame => ({
    week: 4,
    weekday,
    opponent_id,
    opponent: `Team ${opponent_id}`,
    home,
    conference: false,
  });

  it("shows the longest run of games against one opponent, the later one on ties", () => {
    const run = nextRun({
      next: [next(7, "Tue"), next(8, "Fri", false), next(8, "Sat", false), next(8, "Sun", false)],
      next_records: [
        [7, 3, 4, null],
        [8, 10, 2, 14],
      ],
    });
    expect(run).toEqual({ opponent_id: 8, opponent: "Team 8", home: false, days: "Fri–Sun", record: "10-2 · RPI 14" });
    const tie = nextRun({ next: [next(7, "Tue"), next(9, "Wed")], next_records: [[7, 3, 4, null]] });
    expect(tie).toMatchObject({ opponent_id: 9, days: "Wed", record: "0-0" });
    expect(nextRun({ next: [], next_records: [] })).toBeNull();
  });
});

describe("entrance", () => {
  it("staggers only the sections shown and caps the series rows at 900 ms", () => {
    const series = Array.from({ length: 12 }, (_, i) => ({
      week: 3,
      opponent_id: i,
      opponent: "X",
      home: true,
      conference: false,
      rival: false,
      games: [],
      verdict: null,
    }));
    const times = entranceTimes(baseReport({ series }));
    expect([times.at("band"), times.at("tiles"), times.at("results"), times.at("footer")]).toEqual([160, 280, 400, 520]);
    expect(times.seriesStep).toBe(75);
    expect(entranceTimes(baseReport()).seriesStep).toBe(90);
  });
});
