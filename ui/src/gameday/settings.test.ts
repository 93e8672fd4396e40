import { afterEach, describe, expect, it } from "vitest";
import { setReduceMotion } from "../frame/motion";
import { readGameDaySpeed, readGameDayStops, speedFactor, writeGameDayStops } from "./settings";

afterEach(() => setReduceMotion(false));

describe("Game Day settings", () => {
  it("read stored values, and anything else as the default", () => {
    expect([readGameDaySpeed(), readGameDayStops()]).toEqual(["normal", "chances"]);
    localStorage.setItem("gameday.speed", "fast");
    writeGameDayStops("late");
    expect([readGameDaySpeed(), readGameDayStops()]).toEqual(["fast", "late"]);
    localStorage.setItem("gameday.speed", "ludicrous");
    localStorage.setItem("gameday.stops", "Advice");
    expect([readGameDaySpeed(), readGameDayStops()]).toEqual(["normal", "chances"]);
  });

  it("stage nothing under reduced motion, whatever the speed", () => {
    expect([speedFactor("normal"), speedFactor("fast"), speedFactor("instant")]).toEqual([1, 0.45, 0]);
    setReduceMotion(true);
    expect(speedFactor("normal")).toBe(0);
  });
});
