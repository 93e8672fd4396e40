import { render, screen } from "@testing-library/react";
import { describe, expect, it } from "vitest";
import { OverallBars } from "./OverallBars";

describe("OverallBars", () => {
  it("clamps the bars to the 20-80 scale but labels the true values", () => {
    const { container } = render(
      <OverallBars
        points={[
          { label: "FR", value: 15 },
          { label: "SO", value: 50 },
          { label: "JR", value: 85 },
        ]}
      />,
    );
    const svg = container.querySelector("svg")!;
    expect(svg).toHaveAttribute("width", "332");
    expect(svg).toHaveAttribute("height", "96");
    const barRects = Array.from(svg.querySelectorAll("g > rect"));
    // Plot height 76: 20 sits on the bottom, 80 at 18 px from the top, 50 halfway.
    expect(barRects.map((r) => [r.getAttribute("y"), r.getAttribute("height")])).toEqual([
      ["76.0", "0.0"],
      ["47.0", "29.0"],
      ["18.0", "58.0"],
    ]);
    expect(barRects.map((r) => r.getAttribute("fill"))).toEqual([
      "var(--border-strong)",
      "var(--border-strong)",
      "var(--team-accent)",
    ]);
    const texts = Array.from(svg.querySelectorAll("g > text")).map((t) => t.textContent);
    expect(texts).toEqual(["15", "FR", "50", "SO", "85", "JR"]);
    expect(svg.querySelector("line")).toHaveAttribute("y1", "47.0");
    expect(screen.getByRole("img")).toHaveAccessibleName("OVR by season: 15, 50, 85");
  });

  it("draws an empty background for a player without seasons", () => {
    const { container } = render(<OverallBars points={[]} />);
    expect(container.querySelectorAll("rect")).toHaveLength(1);
    expect(screen.getByRole("img")).toHaveAttribute("aria-label", "OVR by season: ");
  });
});
