import { fireEvent, render, screen } from "@testing-library/react";
import { beforeEach, describe, expect, it } from "vitest";
import { placeBox, stubContainerWidth } from "./resizeStub";
import { TrendChart, type TrendChartProps, type TrendPoint } from "./TrendChart";

const RANKS: TrendPoint[] = [
  { label: "2021", value: 18 },
  { label: "2022", value: 9, note: "Regional" },
  { label: "2023", value: null },
  { label: "2024", value: 4, note: "Super regional" },
];

function chart(props: Partial<TrendChartProps> = {}) {
  const { container } = render(
    <TrendChart
      points={RANKS}
      domain={[1, 25]}
      invert
      ticks={[1, 10, 25]}
      name="National rank"
      format={(v) => `#${v}`}
      {...props}
    />,
  );
  return container;
}

const dots = (c: HTMLElement) =>
  Array.from(c.querySelectorAll("circle")).map((d) => [d.getAttribute("cx"), d.getAttribute("cy")]);

describe("TrendChart", () => {
  beforeEach(() => stubContainerWidth(400));

  it("draws nothing until the container's width is known", () => {
    stubContainerWidth(0);
    const c = chart();
    expect(c.querySelector("svg")).toBeNull();
    expect(screen.getByRole("img")).toHaveAccessibleName(
      "National rank by season: 2021 #18, 2022 #9, 2023 none, 2024 #4",
    );
  });

  it("breaks the line at a season without a value and leaves it undotted", () => {
    const c = chart();
    // Plot 320 x 148 from (48, 24); inverted, so rank 1 is at the top.
    const lines = Array.from(c.querySelectorAll("path")).map((p) => p.getAttribute("d"));
    expect(lines).toEqual(["M48.0,128.8L154.7,73.3", "M368.0,42.5"]);
    expect(dots(c)).toEqual([
      ["48.0", "128.8"],
      ["154.7", "73.3"],
      ["368.0", "42.5"],
    ]);
  });

  it("draws higher values higher unless inverted", () => {
    const c = chart({ invert: false, points: [{ label: "a", value: 25 }, { label: "b", value: 1 }] });
    expect(dots(c)).toEqual([
      ["48.0", "24.0"],
      ["368.0", "172.0"],
    ]);
  });

  it("puts a single season in the middle and survives equal domain ends", () => {
    const c = chart({ points: [{ label: "2024", value: 7 }], domain: [5, 5] });
    expect(dots(c)).toEqual([["208.0", "24.0"]]);
  });

  it("labels every fifth of 30 seasons in 400 px, always the last", () => {
    const points = Array.from({ length: 30 }, (_, i) => ({ label: `Y${i}`, value: i }));
    const c = chart({ points, domain: [0, 30], invert: false, ticks: [] });
    const labels = Array.from(c.querySelectorAll("text")).map((t) => t.textContent);
    expect(labels).toEqual(["Y4", "Y9", "Y14", "Y19", "Y24", "Y29"]);
  });

  it("writes tick labels beside their grid lines", () => {
    const c = chart({ tickFormat: (v) => `${v}th` });
    const ticks = Array.from(c.querySelectorAll("g")).map((g) => [
      g.querySelector("line")!.getAttribute("y1"),
      g.querySelector("text")!.textContent,
    ]);
    expect(ticks).toEqual([
      ["24.0", "1th"],
      ["79.5", "10th"],
      ["172.0", "25th"],
    ]);
  });

  it("shows the hovered season's tip and clears it on leaving", () => {
    const c = chart();
    const hit = c.querySelector('rect[fill="transparent"]')!;
    placeBox(hit, { left: 48, width: 320 });

    fireEvent.pointerMove(hit, { clientX: 160 });
    let tip = c.querySelector(".trend-tip") as HTMLElement;
    expect(tip).toHaveTextContent("2022#9Regional");
    expect(tip.querySelector("b")).toHaveTextContent("#9");
    expect(tip).toHaveStyle({ left: "154.66666666666666px", top: "67.33333333333333px" });
    expect(c.querySelector('circle[r="5"]')).toHaveAttribute("cx", "154.7");

    // A season without a value keeps its tip above the plot.
    fireEvent.pointerMove(hit, { clientX: 260 });
    tip = c.querySelector(".trend-tip") as HTMLElement;
    expect(tip).toHaveTextContent("2023--");
    expect(tip).toHaveStyle({ top: "18px" });

    fireEvent.pointerLeave(hit);
    expect(c.querySelector(".trend-tip")).toBeNull();
    expect(c.querySelector('circle[r="5"]')).toBeNull();
  });

  it("clamps the pointer to the first and last season", () => {
    const c = chart();
    const hit = c.querySelector('rect[fill="transparent"]')!;
    placeBox(hit, { left: 48, width: 320 });
    fireEvent.pointerMove(hit, { clientX: 9999 });
    expect(c.querySelector(".trend-tip")).toHaveTextContent("2024");
    fireEvent.pointerMove(hit, { clientX: -50 });
    expect(c.querySelector(".trend-tip")).toHaveTextContent("2021");
  });
});
