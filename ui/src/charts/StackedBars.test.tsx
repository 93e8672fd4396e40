import { fireEvent, render, screen } from "@testing-library/react";
import { beforeEach, describe, expect, it } from "vitest";
import { placeBox, stubContainerWidth } from "./resizeStub";
import { StackedBars, type StackedBarsProps } from "./StackedBars";
import type { StackedPoint } from "./stackLayout";

const M = 1_000_000;
const POINTS: StackedPoint[] = [
  { label: "2022", parts: [1 * M, 0.5 * M], negatives: [0.8 * M, 0.2 * M], rows: [["Net", 0.5 * M]] },
  { label: "2023", parts: [0, -0.1 * M], negatives: [0.6 * M, 0] },
  { label: "2024", parts: [2 * M, 0.8 * M], negatives: [1.2 * M, 0.3 * M] },
];

function chart(props: Partial<StackedBarsProps> = {}) {
  const { container } = render(
    <StackedBars
      series={[
        { name: "Tickets", color: "--series-1" },
        { name: "Boosters", color: "#199e70" },
      ]}
      negatives={[
        { name: "Salaries", color: "--cost-1" },
        { name: "Travel", color: "--cost-4" },
      ]}
      points={POINTS}
      negativeName="Expenses"
      ticks={[-2 * M, -1 * M, 0, 1 * M, 2 * M, 3 * M]}
      name="Revenue"
      format={(v) => `$${(v / M).toFixed(1)}M`}
      {...props}
    />,
  );
  return container;
}

/** Drawn segments of one bar: [colour, top, bottom]. */
function segments(c: HTMLElement, bar: number) {
  const group = c.querySelectorAll("svg > g")[6 + bar]; // after the six tick groups
  return Array.from(group.querySelectorAll("rect, path")).map((el) => {
    const fill = el.getAttribute("fill");
    if (el.tagName === "rect") {
      const y = Number(el.getAttribute("y"));
      return [fill, y.toFixed(1), (y + Number(el.getAttribute("height"))).toFixed(1)];
    }
    return [fill, el.getAttribute("d")];
  });
}

describe("StackedBars", () => {
  // 528 px wide: plot of 300 from x 56, three slots of 100 with 36 px bars;
  // 240 high: y(v) = 16 + (3M - v) / 5M * 196, zero at 133.6.
  beforeEach(() => stubContainerWidth(528));

  it("stacks revenue up from zero and expenses down from it, with gaps", () => {
    const c = chart();
    expect(segments(c, 0)).toEqual([
      ["var(--series-1)", "94.4", "133.6"],
      ["#199e70", "M88.0 92.4V78.8Q88.0 74.8 92.0 74.8H120.0Q124.0 74.8 124.0 78.8V92.4Z"],
      ["var(--cost-1)", "135.6", "165.0"],
      ["var(--cost-4)", "167.0", "170.8"],
    ]);
  });

  it("draws no revenue for a season whose parts are zero or negative, yet lists every series", () => {
    const c = chart();
    expect(segments(c, 1)).toEqual([["var(--cost-1)", "135.6", "157.1"]]);
    const slot = screen.getAllByTestId("stack-slot")[1];
    fireEvent.pointerEnter(slot);
    const rows = Array.from(c.querySelectorAll(".row")).map((r) => r.textContent);
    expect(rows).toEqual([
      "Boosters$-0.1M",
      "Tickets$0.0M",
      "Salaries$0.6M",
      "Travel$0.0M",
      "Expenses$0.6M",
    ]);
  });

  it("draws the grid with a strong zero line and tick labels", () => {
    const c = chart({ tickFormat: (v) => `${v / M}M` });
    const grid = Array.from(c.querySelectorAll("svg > g")).slice(0, 6).map((g) => {
      const line = g.querySelector("line")!;
      return [line.getAttribute("y1"), line.getAttribute("stroke-width"), g.querySelector("text")!.textContent];
    });
    expect(grid).toEqual([
      ["212.0", "1", "-2M"],
      ["172.8", "1", "-1M"],
      ["133.6", "2", "0M"],
      ["94.4", "1", "1M"],
      ["55.2", "1", "2M"],
      ["16.0", "1", "3M"],
    ]);
  });

  it("names the series beside the last bar, only where there is room", () => {
    const c = chart();
    const labels = Array.from(c.querySelectorAll(".stack-label")).map((t) => [
      t.textContent,
      t.getAttribute("x"),
      t.getAttribute("y"),
    ]);
    // Last bar spans x 288-324. Expenses sit mid-stack; Tickets (78 px) and
    // Boosters (29 px, mid 38.5) are both tall enough and far enough apart.
    expect(labels).toEqual([
      ["Expenses", "334.0", "163.0"],
      ["Tickets", "334.0", "94.4"],
      ["Boosters", "334.0", "38.5"],
    ]);
  });

  it("selects the segment nearest the pointer and lines the tip up with it", () => {
    const c = chart();
    placeBox(c.querySelector("svg")!, { top: 0 });
    const slot = screen.getAllByTestId("stack-slot")[0];
    fireEvent.pointerEnter(slot);
    let tip = c.querySelector(".stack-tip") as HTMLElement;
    expect(tip).toHaveStyle({ top: "16px" });
    expect(tip).not.toHaveClass("aimed");

    fireEvent.pointerMove(slot, { clientY: 80 });
    tip = c.querySelector(".stack-tip") as HTMLElement;
    expect(tip.querySelector(".on")).toHaveTextContent("Boosters$0.5M");
    expect(tip).toHaveClass("aimed");
    // The marked row is at the tip's top in the test page, so the tip moves to the segment's middle.
    expect(tip.style.top).toBe("83.6px");
    // Its arrow, a 10 px square placed by its top edge, points at that middle too.
    expect(tip.style.getPropertyValue("--arrow")).toBe("-5px");

    fireEvent.pointerMove(slot, { clientY: 150 });
    expect(c.querySelector(".stack-tip .on")).toHaveTextContent("Salaries$0.8M");
    expect(c.querySelector('rect[fill="var(--surface-2)"]')).toHaveAttribute("x", "56.0");

    fireEvent.pointerLeave(slot);
    expect(c.querySelector(".stack-tip")).toBeNull();
    expect(c.querySelector('rect[fill="var(--surface-2)"]')).toBeNull();
  });

  it("lists the season top of the stack first, then expenses, their total and extra rows", () => {
    const c = chart();
    fireEvent.pointerEnter(screen.getAllByTestId("stack-slot")[0]);
    const tip = c.querySelector(".stack-tip")!;
    expect(tip.querySelector(".stack-tip-title")).toHaveTextContent("2022");
    expect(Array.from(tip.querySelectorAll(".row")).map((r) => r.textContent)).toEqual([
      "Boosters$0.5M",
      "Tickets$1.0M",
      "Salaries$0.8M",
      "Travel$0.2M",
      "Expenses$1.0M",
      "Net$0.5M",
    ]);
    expect(tip.querySelector(".stack-tip-extra")).toHaveTextContent("Net$0.5M");
  });

  it("opens the tip to the right of a bar near the left edge, else to its left", () => {
    const c = chart();
    const slots = screen.getAllByTestId("stack-slot");
    fireEvent.pointerEnter(slots[0]);
    let tip = c.querySelector(".stack-tip") as HTMLElement;
    expect(tip).toHaveClass("right");
    expect(tip).toHaveStyle({ left: "138px" });
    fireEvent.pointerLeave(slots[0]);
    fireEvent.pointerEnter(slots[2]);
    tip = c.querySelector(".stack-tip") as HTMLElement;
    expect(tip).not.toHaveClass("right");
    // Its right edge 14 px left of the bar at x 288.
    expect(tip).toHaveStyle({ right: "254px" });
  });

  it("shows a legend and describes every season in its text alternative", () => {
    const c = chart();
    expect(Array.from(c.querySelectorAll(".chart-legend > span")).map((k) => k.textContent)).toEqual([
      "Tickets",
      "Boosters",
      "Salaries",
      "Travel",
    ]);
    expect(screen.getByRole("img")).toHaveAccessibleName(
      "Revenue and Expenses by season: 2022: revenue $1.5M, Expenses $1.0M, " +
        "2023: revenue $-0.1M, Expenses $0.6M, 2024: revenue $2.8M, Expenses $1.5M",
    );
  });

  it("labels every other season when the plot is crowded, ending on the last", () => {
    stubContainerWidth(228 + 44 * 5);
    const points = Array.from({ length: 9 }, (_, i) => ({ label: `S${i}`, parts: [1], negatives: [] }));
    const c = chart({ points, ticks: [0, 1] });
    const labels = Array.from(c.querySelectorAll("svg > g text:not(.stack-label)"))
      .map((t) => t.textContent)
      .filter((t) => t?.startsWith("S"));
    expect(labels).toEqual(["S0", "S2", "S4", "S6", "S8"]);
  });
});
