import { render } from "@testing-library/react";
import { describe, expect, it } from "vitest";
import { contrast, formatHex, parseHex, textOn, type Rgb } from "./colorMath";
import { applyTeamTheme, deriveTeamTheme, teamThemeStyle, useTeamTheme, type SchoolColors } from "./theme";

const token = (name: string) => document.documentElement.style.getPropertyValue(name);

describe("deriveTeamTheme", () => {
  it.each([
    ["#3A3F44", "#F2EFE6", "#3a3f44", "#ffffff", "#f2efe6", "#f2efe6", "#14120e"],
    ["#1F5E3B", "#F1C232", "#1f5e3b", "#ffffff", "#f1c232", "#f1c232", "#14120e"],
    ["#7BAFD4", "#111111", "#7bafd4", "#14120e", "#111111", "#7bafd4", "#14120e"],
    ["#E06A1B", "#111111", "#e06a1b", "#14120e", "#111111", "#f2ece0", "#14120e"],
    ["#000000", "#FFFFFF", "#242424", "#ffffff", "#ffffff", "#ffffff", "#14120e"],
  ])("%s / %s", (primary, secondary, team, teamInk, mark, accent, accentInk) => {
    expect(deriveTeamTheme({ primary, secondary })).toEqual({
      "--team": team,
      "--team-ink": teamInk,
      "--team-mark": mark,
      "--team-accent": accent,
      "--team-accent-ink": accentInk,
    });
  });

  it("reads a three-digit colour with each digit doubled", () => {
    expect(deriveTeamTheme({ primary: "#1a3", secondary: "#fc3" })).toEqual(
      deriveTeamTheme({ primary: "#11aa33", secondary: "#ffcc33" }),
    );
  });

  it("keeps a dark primary whose luminance is not nearly black", () => {
    // #1c1c1c has luminance ~0.0116, #1d1d1d ~0.0123
    expect(deriveTeamTheme({ primary: "#1c1c1c", secondary: "#ffffff" })["--team"]).not.toBe("#1c1c1c");
    expect(deriveTeamTheme({ primary: "#1d1d1d", secondary: "#ffffff" })["--team"]).toBe("#1d1d1d");
  });

  it("gives two dark greys a white accent with dark ink", () => {
    const theme = deriveTeamTheme({ primary: "#444444", secondary: "#222222" });
    expect(theme["--team-accent"]).toBe("#ffffff");
    expect(theme["--team-accent-ink"]).toBe("#14120e");
  });

  it("never uses an orange accent and refuses a blue replacement", () => {
    // Orange secondary: the correction falls back to the primary, lifted.
    const withGreen = deriveTeamTheme({ primary: "#2e7d32", secondary: "#f07020" });
    expect(withGreen["--team-accent"]).toBe("#2e7d32");
    // Orange secondary and a blue primary: both refused, so the cream fallback.
    const withBlue = deriveTeamTheme({ primary: "#1e60c8", secondary: "#f07020" });
    expect(withBlue["--team-accent"]).toBe("#f2ece0");
  });
});

describe("text on a school's colour", () => {
  // Every colour on a grid of 17 steps per channel, mid-tones included.
  const steps = Array.from({ length: 16 }, (_, i) => i * 17);
  const grid: Rgb[] = steps.flatMap((r) => steps.flatMap((g) => steps.map((b) => [r, g, b] as Rgb)));
  const ratio = (a: string, b: string) => contrast(parseHex(a), parseHex(b));

  it("takes an ink of at least 4.5:1 on every colour", () => {
    const low = grid.map(formatHex).filter((bg) => ratio(bg, textOn(bg)) < 4.5);
    expect(low).toEqual([]);
  });

  it("keeps the team's inks and its mark readable on the team colour and the accent", () => {
    const low = grid.map(formatHex).flatMap((primary, i) => {
      const t = deriveTeamTheme({ primary, secondary: formatHex(grid[(i * 7) % grid.length]) });
      const inks = [
        ratio(t["--team"], t["--team-ink"]),
        ratio(t["--team"], t["--team-mark"]),
        ratio(t["--team-accent"], t["--team-accent-ink"]),
      ];
      return inks.some((r) => r < 4.5) ? [primary] : [];
    });
    expect(low).toEqual([]);
  });

  it.each([
    ["#e06a1b", "#111111", "#111111"],
    ["#1f5e3b", "#f1c232", "#f1c232"],
    ["#1f5e3b", "#2e7d32", "#ffffff"],
    ["#e06a1b", "#bf5700", "#14120e"],
  ])("on %s asks for %s and shows %s", (bg, wanted, shown) => {
    expect(textOn(bg, wanted)).toBe(shown);
  });
});

describe("applying a theme", () => {
  const colors: SchoolColors = { primary: "#1F5E3B", secondary: "#F1C232" };

  it("sets and removes the five root tokens", () => {
    applyTeamTheme(colors);
    expect(token("--team")).toBe("#1f5e3b");
    expect(token("--team-accent-ink")).toBe("#14120e");
    applyTeamTheme(null);
    expect(document.documentElement.getAttribute("style") ?? "").not.toContain("--team");
  });

  it("hook removes the tokens when its user goes away", () => {
    function Themed() {
      useTeamTheme(colors);
      return null;
    }
    const view = render(<Themed />);
    expect(token("--team-mark")).toBe("#f1c232");
    view.unmount();
    expect(token("--team-mark")).toBe("");
  });

  it("inline style is memoised per colour pair", () => {
    expect(teamThemeStyle({ ...colors })).toBe(teamThemeStyle({ ...colors }));
    expect(teamThemeStyle(null)).toBeUndefined();
  });
});
