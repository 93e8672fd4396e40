import { afterEach, describe, expect, it } from "vitest";
import { applyNaming, finishLabels, renameTerms, renamingView, stageLabels } from "./naming";

afterEach(() => applyNaming(null));

describe("renameTerms with the built-in names", () => {
  it.each([
    ["College World Series (CWS)", "Championship Series"],
    ["Road to the College World Series", "Road to the Championship Series"],
    ["NCAA Tournament", "National Tournament"],
    ["NCAA field", "National Tournament"],
    ["NCAA", "National Tournament"],
    ["All-Americans", "All-Nationals"],
    ["All-American", "All-National"],
    ["First-team All-America", "First-team All-National"],
    ["Reach Omaha", "Reach Championship Series"],
    ["Gold Gloves and Silver Sluggers", "Fielding Awards and Hitting Awards"],
    ["CWS Finals MVP", "National Finals MVP"],
    ["XCWSX", "XChampionship SeriesX"],
    ["cws stays lower case", "cws stays lower case"],
  ])("%s → %s", (text, renamed) => expect(renameTerms(text)).toBe(renamed));
});

describe("a universe's names", () => {
  const fantasy = {
    playoff: "Grand Bracket",
    series: "Crown Series",
    series_short: "Crown",
    series_trip: "Harbor City",
    finals: "Crown Finals",
    all_american: "All-Realm",
  };

  it("replaces each term once, earlier terms first, never rescanning", () => {
    // A name that itself contains a term must not be rewritten again.
    applyNaming({ ...fantasy, series: "NCAA Omaha Series" });
    expect(renameTerms("College World Series (CWS)")).toBe("NCAA Omaha Series");
    expect(renameTerms("CWS in Omaha")).toBe("Crown in Harbor City");
  });

  it("keeps the built-in name for every key the naming lacks", () => {
    applyNaming({ playoff: "Grand Bracket" });
    expect(renameTerms("NCAA Tournament · Coach of the Year · CWS")).toBe(
      "Grand Bracket · Coach of the Year · Championship Series",
    );
  });

  it("renames label tables when read, not when made", () => {
    const table = renamingView({ title: "NCAA field", nested: { award: "All-Americans" }, count: 3 });
    applyNaming(fantasy);
    expect(table.title).toBe("Grand Bracket");
    expect(table.nested.award).toBe("All-Realms");
    expect(table.count).toBe(3);
    expect(stageLabels.final).toBe("Crown Finals");
    expect(finishLabels.cws).toBe("Crown");
    expect(finishLabels.none).toBe("");
  });

  it("texts renamed before a change keep the old names", () => {
    const before = renameTerms("CWS");
    applyNaming(fantasy);
    expect(before).toBe("Championship Series");
    expect(renameTerms("CWS")).toBe("Crown");
  });

  it("views are read-only", () => {
    const table = renamingView({ a: "CWS" }) as { a: string };
    expect(() => {
      table.a = "x";
    }).toThrow(TypeError);
  });
});
