import { describe, expect, it } from "vitest";
import { faceFromKey, shownBeard } from "./face";
import { awardFaceKey, classYearIndex, faceKey, schoolMark } from "./faceKey";
import { hashKey, mulberry32, weightedPick } from "./faceRandom";

describe("face randomness", () => {
  it.each([
    ["a", 0xe40c292c],
    ["", 0x811c9dc5],
  ])("hashes %j with FNV-1a", (key, hash) => {
    expect(hashKey(key)).toBe(hash);
  });

  it("hashes UTF-16 code units, not bytes", () => {
    // "é" is one code unit (0xE9): one round of FNV-1a from the offset basis.
    expect(hashKey("é")).toBe(Math.imul(0x811c9dc5 ^ 0xe9, 16777619) >>> 0);
  });

  it("starts the stream seeded with 0 at the published first value", () => {
    expect(mulberry32(0)()).toBe(0.26642920868471265);
  });

  it("picks by weight and falls back to the last index", () => {
    const fixed = (v: number) => () => v;
    expect(weightedPick(fixed(0), [0, 3, 1])).toBe(1);
    expect(weightedPick(fixed(0.74), [0, 3, 1])).toBe(1);
    expect(weightedPick(fixed(0.75), [0, 3, 1])).toBe(2);
    // A draw that leaves r at exactly zero after the last weight.
    expect(weightedPick(fixed(1), [1, 1])).toBe(1);
  });
});

describe("faceFromKey", () => {
  it("derives John Smith of Austin", () => {
    const face = faceFromKey("1|John Smith|Austin, TX");
    expect(face).toMatchObject({
      skin: 8, hair: 1, iris: 0, hairStyle: "locs", beard: "full", expression: "grin", gear: "none",
    });
    expect(face.beardiness).toBeCloseTo(0.99, 2);
    for (const year of [0, 1, 2, 3, 4]) expect(shownBeard(face, year)).toBeNull();
  });

  it("derives Jose Nunez of Miami, whose stubble shows from his freshman year", () => {
    const face = faceFromKey("42|Jose Nunez|Miami, FL");
    expect(face).toMatchObject({
      skin: 3, hair: 2, iris: 1, hairStyle: "short", beard: "stubble", expression: "stoic", gear: "flat",
    });
    expect(face.beardiness).toBeCloseTo(0.08, 2);
    // 0.08 is under the freshman threshold of 0.1 but over the recruit's 0.06.
    expect(shownBeard(face, 0)).toBeNull();
    for (const year of [1, 2, 3, 4]) expect(shownBeard(face, year)).toBe("stubble");
  });

  it("is the same face every time", () => {
    expect(faceFromKey("7|Luis Ortega|El Paso, TX")).toEqual(faceFromKey("7|Luis Ortega|El Paso, TX"));
  });

  it("gives unrelated faces to keys that differ only in the hometown", () => {
    const a = faceFromKey("1042|Sam Ortiz|Tulsa, OK");
    const b = faceFromKey("1042|Sam Ortiz|Tulsa, OH");
    const reals = ["head", "jaw", "chin", "eyeGap", "browTilt", "smile", "turn"] as const;
    expect(reals.filter((k) => a[k] === b[k])).toEqual([]);
  });

  it("keeps every feature inside its range over many keys", () => {
    const styles = new Set<string>();
    for (let id = 0; id < 400; id++) {
      const f = faceFromKey(`${id}|Test Player|Town ${id}, TX`);
      styles.add(f.hairStyle);
      const dark = f.skin >= 5;
      expect(f.skin).toBeGreaterThanOrEqual(0);
      expect(f.skin).toBeLessThanOrEqual(8);
      expect(f.noseWidth).toBeGreaterThanOrEqual(dark ? 0.35 : 0);
      expect(f.noseWidth).toBeLessThan(dark ? 1 : 0.8);
      expect(f.lips).toBeGreaterThanOrEqual(dark ? 0.4 : 0);
      expect(f.lips).toBeLessThan(dark ? 1 : 0.7);
      if (f.skin > 2) expect(f.freckles).toBe(false);
      if (dark) expect(f.hair).toBeLessThanOrEqual(2);
      if (!dark) expect(f.hairStyle).not.toBe("locs");
    }
    expect(styles).toEqual(new Set(["short", "buzz", "flow", "curls", "locs"]));
  });
});

describe("face keys and cap marks", () => {
  it("builds the key in the native side's form", () => {
    expect(
      faceKey({ id: 1042, first_name: "Sam", last_name: "Ortiz", hometown: "Tulsa", home_state: "OK" }),
    ).toBe("1042|Sam Ortiz|Tulsa, OK");
    expect(awardFaceKey(77, "Jake Miller")).toBe("77|Jake Miller");
  });

  it.each([
    ["IN", 0], ["FR", 1], ["SO", 2], ["JR", 3], ["SR", 4], ["--", 4], ["", 4], [null, 4],
    ["toString", 4],
  ])("maps class %j to year %i", (code, year) => {
    expect(classYearIndex(code)).toBe(year);
  });

  it.each([
    ["LSU", "LSU"],
    ["TCU", "TCU"],
    ["UC", "UC"],
    ["A&M", "A&M"],
    ["Texas A&M", "T"],
    ["LSUX", "L"],
    ["vanderbilt", "V"],
    ["école", "É"],
    ["", ""],
  ])("marks %j as %j", (name, mark) => {
    expect(schoolMark(name)).toBe(mark);
  });
});
