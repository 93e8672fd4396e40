import { render, screen } from "@testing-library/react";
import { describe, expect, it } from "vitest";
import { Waterfall } from "./Waterfall";

function bars(container: HTMLElement) {
  return Array.from(container.querySelectorAll("rect[class^=wf-]")).map((rect) => {
    const [value, label] = Array.from(rect.parentElement!.querySelectorAll("text")).map((t) => t.textContent);
    return {
      kind: rect.getAttribute("class"),
      x: rect.getAttribute("x"),
      y: rect.getAttribute("y"),
      height: rect.getAttribute("height"),
      value,
      label,
    };
  });
}

describe("Waterfall", () => {
  it("stacks a development year from its base through each change to the total", () => {
    const { container } = render(
      <Waterfall
        steps={[
          { label: "Base", value: 45 },
          { label: "Work", value: 3.24 },
          { label: "Coach", value: 1.5 },
          { label: "Injury", value: -2.06 },
        ]}
        total={{ label: "Next", value: 47.68 }}
      />,
    );
    expect(bars(container).map(({ kind, value, label }) => [kind, value, label])).toEqual([
      ["wf-base", "45.0", "Base"],
      ["wf-up", "+3.2", "Work"],
      ["wf-up", "+1.5", "Coach"],
      ["wf-down", "\u22122.1", "Injury"],
      ["wf-total", "47.7", "Next"],
    ]);
    expect(screen.getByRole("img")).toHaveAccessibleName(
      "Base +45.0, Work +3.2, Coach +1.5, Injury \u22122.1, Next +47.7",
    );
    expect(screen.getByText("Next")).toHaveClass("wf-total-label");
    expect(container.querySelector("svg")).toHaveAttribute("viewBox", "0 0 332 170");
  });

  it("places bars, connectors and the zero line on the running sum", () => {
    const { container } = render(
      <Waterfall
        steps={[
          { label: "Base", value: 10 },
          { label: "Up", value: 5 },
          { label: "Down", value: -3 },
        ]}
        total={{ label: "Total", value: 12 }}
        width={300}
      />,
    );
    // top 15, bottom 0, y(v) = 16 + (15 - v) / 15 * 134; slots of 75, bars 30 wide.
    expect(bars(container).map(({ x, y, height }) => [x, y, height])).toEqual([
      ["22.5", "60.7", "89.3"],
      ["97.5", "16.0", "44.7"],
      ["172.5", "16.0", "26.8"],
      ["247.5", "42.8", "107.2"],
    ]);
    const links = Array.from(container.querySelectorAll("line.wf-link")).map((l) =>
      ["x1", "x2", "y1"].map((a) => l.getAttribute(a)),
    );
    // No connector runs into the total.
    expect(links).toEqual([
      ["52.5", "97.5", "60.7"],
      ["127.5", "172.5", "16.0"],
    ]);
    expect(container.querySelector("line:not(.wf-link)")).toHaveAttribute("y1", "150.0");
  });

  it("keeps a top of 1 when every value is negative, so zero is not the top edge", () => {
    const { container } = render(
      <Waterfall steps={[{ label: "Base", value: -2 }, { label: "Drop", value: -1 }]} total={{ label: "T", value: -3 }} />,
    );
    // top 1, bottom -3: y(0) = 16 + 1 / 4 * 134.
    expect(container.querySelector("line:not(.wf-link)")).toHaveAttribute("y1", "49.5");
  });

  it("draws a change of zero as a 1.5 px sliver", () => {
    const { container } = render(
      <Waterfall steps={[{ label: "Base", value: 50 }, { label: "Flat", value: 0 }]} total={{ label: "T", value: 50 }} />,
    );
    const flat = bars(container)[1];
    expect(flat).toMatchObject({ kind: "wf-up", height: "1.5", value: "0.0" });
  });
});
