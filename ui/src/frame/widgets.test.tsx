import { render, screen } from "@testing-library/react";
import { describe, expect, it } from "vitest";
import { budgetCells, PitchBudget } from "./PitchCards";
import { Delta, GradeBadge, Rating, Stars } from "../controls/Rating";
import { Contribution, Meter, Pips } from "../controls/Tiles";

describe("rating widgets", () => {
  it.each([
    [71, "rating h70", "71"],
    [[45, 49] as const, "rating range h40", "45\u201349"],
    [[45, 52] as const, "rating range h40 wide", "45\u201352"],
    [[50, 55] as const, "rating range h50", "50\u201355"],
    [null, "rating hidden", "\u2014"],
  ])("Rating %o", (value, className, text) => {
    render(<Rating value={value} />);
    const chip = screen.getByText(text);
    expect(chip.className).toBe(className);
  });

  it("marks unscouted grades and counts stars", () => {
    render(
      <>
        <GradeBadge grade={null} />
        <GradeBadge grade="B+" />
        <Stars count={3} />
      </>,
    );
    expect(screen.getByTitle("Not scouted")).toHaveTextContent("?");
    expect(screen.getByText("B+")).toHaveClass("grade", "gB");
    const stars = screen.getByRole("img", { name: "3 stars" });
    expect(stars.style.getPropertyValue("--stars-on")).toBe("3");
    expect(stars.style.getPropertyValue("--stars-of")).toBe("5");
  });

  it("colours deltas by direction, inverted when lower is better", () => {
    render(
      <>
        <Delta value={-2} />
        <Delta value={-0.5} digits={1} invert />
        <Delta value={0} />
        <Delta value={250_000} asMoney />
      </>,
    );
    expect(screen.getByText("\u22122")).toHaveClass("num", "bad");
    expect(screen.getByText("\u22120.5")).toHaveClass("good");
    expect(screen.getByText("0")).toHaveClass("muted");
    expect(screen.getByText("+$250K")).toHaveClass("good");
  });

  it("contribution colours by the rounded tenth", () => {
    render(<Contribution value={-0.04} scale={2} />);
    expect(screen.getByText("0.0")).toHaveClass("muted");
  });
});

describe("meters", () => {
  it("shows no ticks above a maximum of 24", () => {
    const { container } = render(<Meter label="Scholarships" value={31} max={30} ticks />);
    expect(container.querySelector(".meter")).toHaveClass("over");
    expect(container.querySelector(".meter-ticks")).toBeNull();
    expect(screen.getByRole("meter", { name: "Scholarships" })).toHaveAttribute("aria-valuemax", "30");
  });

  it("names pips with the building level", () => {
    render(<Pips value={2} next={3} label="Stadium" />);
    expect(screen.getByRole("img", { name: "Stadium 2 of 5, 3 building" })).toBeInTheDocument();
  });
});

describe("pitch budget", () => {
  it("marks spent, just-spent, sure and maybe cells", () => {
    // Budget 10, 6 left after a card of 2; previewing a card costing 2-4.
    const { cells, overflow } = budgetCells(10, 6, [2, 4], 2);
    expect(cells).toEqual(["spent", "spent", "spent just", "spent just", "sure", "sure", "maybe", "maybe", "", ""]);
    expect(overflow).toBe(0);
  });

  it("shows the overspend of a bust and the outlook text", () => {
    expect(budgetCells(5, -2, null, 4).cells.slice(-2)).toEqual(["over just", "over just"]);
    render(<PitchBudget budget={10} remaining={3} preview={[2, 5]} />);
    expect(screen.getByText("0–1 left, or bust")).toHaveClass("bad");
    expect(screen.getByRole("meter", { name: "Pitch budget" })).toHaveAttribute("aria-valuenow", "3");
  });
});
