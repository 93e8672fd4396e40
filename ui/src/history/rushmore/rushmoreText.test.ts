import { afterEach, describe, expect, it } from "vitest";
import { applyNaming } from "../../format/naming";
import { face } from "./testFaces";
import { honorText, nameParts, summaryLine, titleLine, yearsText } from "./rushmoreText";

afterEach(() => applyNaming(null));

describe("rushmore texts", () => {
  it.each([
    [2031, 2031, "2031"],
    [2029, 2032, "2029–32"],
    [2099, 2101, "2099–01"],
    [2000, 2009, "2000–09"],
  ])("years %i to %i read %s", (first, last, text) => {
    expect(yearsText({ first, last })).toBe(text);
  });

  it("names honors by level: team honours plain, the rest prefixed below national", () => {
    expect(honorText({ kind: "gold_glove", national: true, count: 2 })).toBe("2× Fielding Award");
    expect(honorText({ kind: "player_of_year", national: false, count: 1 })).toBe("Conference Player of the Year");
    expect(honorText({ kind: "all_conference", national: false, count: 3 })).toBe("3× All-Conference");
    expect(honorText({ kind: "all_american", national: true, count: 1 })).toBe("All-National");
  });

  it.each([
    [{ titles: 1, best_year: 2031, omaha: 3 }, "2031 national champion"],
    [{ titles: 2, best_year: 2031, omaha: 3 }, "2× national champion"],
    [{ titles: 1, best_year: null, omaha: 1 }, "1 Championship Series trip"],
    [{ titles: 0, best_year: null, omaha: 2 }, "2 Championship Series trips"],
    [{ titles: 0, best_year: null, omaha: 0 }, null],
  ])("title line of %o", (record, text) => {
    expect(titleLine(record)).toBe(text);
  });

  it("the CWS word follows the save's naming map", () => {
    applyNaming({ series_short: "CWS" });
    expect(titleLine({ titles: 0, best_year: null, omaha: 1 })).toBe("1 CWS trip");
  });

  it("sums up a career with his first two honours and the title line", () => {
    const f = face(1, "Cade Ruiz", {
      war: 8.44,
      honors: [
        { kind: "silver_slugger", national: true, count: 3 },
        { kind: "all_conference", national: false, count: 1 },
        { kind: "freshman_of_year", national: false, count: 1 },
      ],
      titles: 1,
      best_year: 2031,
    });
    expect(summaryLine(f)).toBe("8.4 WAR · 3× Hitting Award · All-Conference · 2031 national champion");
    expect(summaryLine(face(2, "Al Chu", { war: 0.05 }))).toBe("0.1 WAR");
  });

  it("splits a name at its last blank", () => {
    expect(nameParts("Jo Ann Smith")).toEqual(["Jo Ann", "Smith"]);
    expect(nameParts("Prince")).toEqual(["", "Prince"]);
  });
});
