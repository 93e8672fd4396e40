import { act, fireEvent, render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { useState } from "react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { Button } from "./Button";
import { ConfirmButton } from "./ConfirmButton";
import { Slider } from "./Slider";
import { Stepper } from "./Stepper";
import { SearchInput } from "./SearchInput";
import { TIP_DELAY_MS, Tooltip } from "./Tooltip";

afterEach(() => vi.useRealTimers());

describe("Button", () => {
  it("is disabled and announced busy with a spinner while busy", () => {
    render(
      <Button variant="primary" size="sm" busy>
        Sim Week
      </Button>,
    );
    const button = screen.getByRole("button", { name: "Sim Week" });
    expect(button).toBeDisabled();
    expect(button).toHaveAttribute("aria-busy", "true");
    expect(button).toHaveClass("btn", "btn-primary", "btn-sm", "busy");
    expect(button.querySelector(".spinner")).not.toBeNull();
  });
});

describe("ConfirmButton", () => {
  it("acts only on the second press and disarms by itself after six seconds", () => {
    vi.useFakeTimers();
    const onConfirm = vi.fn();
    render(
      <ConfirmButton confirm="Delete for good" onConfirm={onConfirm}>
        Delete
      </ConfirmButton>,
    );
    fireEvent.click(screen.getByRole("button", { name: "Delete" }));
    expect(screen.getByRole("button", { name: "Delete for good" })).toHaveFocus();
    act(() => vi.advanceTimersByTime(6000));
    expect(screen.queryByRole("button", { name: "Delete for good" })).toBeNull();

    fireEvent.click(screen.getByRole("button", { name: "Delete" }));
    fireEvent.click(screen.getByRole("button", { name: "Delete for good" }));
    expect(onConfirm).toHaveBeenCalledTimes(1);
    expect(screen.getByRole("button", { name: "Delete" })).toBeInTheDocument();
  });

  it("disarms on Escape, Cancel and a press outside", () => {
    render(
      <>
        <ConfirmButton confirm="Yes" onConfirm={() => {}}>
          Release
        </ConfirmButton>
        <p>outside</p>
      </>,
    );
    const arm = () => fireEvent.click(screen.getByRole("button", { name: "Release" }));
    arm();
    fireEvent.keyDown(document, { key: "Escape" });
    expect(screen.queryByRole("button", { name: "Yes" })).toBeNull();
    arm();
    fireEvent.click(screen.getByRole("button", { name: "Cancel" }));
    expect(screen.queryByRole("button", { name: "Yes" })).toBeNull();
    arm();
    fireEvent.mouseDown(screen.getByText("outside"));
    expect(screen.queryByRole("button", { name: "Yes" })).toBeNull();
  });
});

describe("Slider", () => {
  function Harness({ initial = 50 }: { initial?: number }) {
    const [value, setValue] = useState(initial);
    return <Slider label="Budget" value={value} min={0} max={60} step={1} onChange={setValue} />;
  }

  it("holding + steps at once, then after 400 ms every 70 ms, and stops at the maximum", () => {
    vi.useFakeTimers();
    render(<Harness />);
    const more = screen.getByRole("button", { name: "More budget" });
    fireEvent.pointerDown(more, { button: 0, pointerId: 1 });
    expect(screen.getByRole("slider", { name: "Budget" })).toHaveValue("51");
    act(() => vi.advanceTimersByTime(399));
    expect(screen.getByRole("slider")).toHaveValue("51");
    act(() => vi.advanceTimersByTime(1 + 70 * 3));
    expect(screen.getByRole("slider")).toHaveValue("55");
    act(() => vi.advanceTimersByTime(5000));
    expect(screen.getByRole("slider")).toHaveValue("60");
    expect(more).toBeDisabled();
  });

  it("Shift makes each step four times as large; release stops the repeat", () => {
    vi.useFakeTimers();
    render(<Harness initial={10} />);
    const less = screen.getByRole("button", { name: "Less budget" });
    expect(less).toHaveAttribute("title", "\u22121 · Shift \u22124");
    fireEvent.pointerDown(less, { button: 0, pointerId: 1, shiftKey: true });
    expect(screen.getByRole("slider")).toHaveValue("6");
    fireEvent.pointerUp(less, { pointerId: 1 });
    act(() => vi.advanceTimersByTime(2000));
    expect(screen.getByRole("slider")).toHaveValue("6");
  });
});

describe("Stepper and search", () => {
  it("steps through the items and disables at the ends", async () => {
    const user = userEvent.setup();
    function Years() {
      const [year, setYear] = useState(2028);
      return <Stepper items={[2027, 2028, 2029]} value={year} onChange={setYear} label="Season" />;
    }
    render(<Years />);
    await user.click(screen.getByRole("button", { name: "Next season" }));
    expect(screen.getByRole("button", { name: "Next season" })).toBeDisabled();
    await user.click(screen.getByRole("button", { name: "2029" }));
    expect(screen.getAllByRole("option").map((o) => o.textContent)).toEqual(["2029", "2028", "2027"]);
  });

  it("clears the search field", async () => {
    const user = userEvent.setup();
    function Search() {
      const [q, setQ] = useState("smith");
      return <SearchInput value={q} onChange={setQ} placeholder="Search players" />;
    }
    render(<Search />);
    await user.click(screen.getByRole("button", { name: "Clear" }));
    expect(screen.getByRole("searchbox", { name: "Search players" })).toHaveValue("");
    expect(screen.queryByRole("button", { name: "Clear" })).toBeNull();
  });
});

describe("Tooltip", () => {
  const tip = () => document.querySelector(".tip");

  it("shows after the delay and goes with a press, the pointer leaving, or its trigger leaving the page", () => {
    vi.useFakeTimers();
    function Screen() {
      const [away, setAway] = useState(false);
      return away ? (
        <Button>Play Ball</Button>
      ) : (
        <Tooltip text="Sim to your next game and manage it">
          <Button onClick={() => setAway(true)}>Play Next Game</Button>
        </Tooltip>
      );
    }
    render(<Screen />);
    const button = screen.getByRole("button", { name: "Play Next Game" });
    expect(button).not.toHaveAttribute("title");
    fireEvent.pointerEnter(button);
    act(() => vi.advanceTimersByTime(TIP_DELAY_MS - 1));
    expect(tip()).toBeNull();
    act(() => vi.advanceTimersByTime(1));
    expect(tip()).toHaveTextContent("Sim to your next game and manage it");
    fireEvent.pointerLeave(button);
    expect(tip()).toBeNull();

    fireEvent.pointerEnter(button);
    act(() => vi.advanceTimersByTime(TIP_DELAY_MS));
    expect(tip()).not.toBeNull();
    // A keyboard press changes the screen with the pointer still in place.
    act(() => button.click());
    expect(screen.getByRole("button", { name: "Play Ball" })).toBeInTheDocument();
    expect(tip()).toBeNull();
  });

  it("does not open for a trigger that left before the delay ran out", () => {
    vi.useFakeTimers();
    const view = render(
      <Tooltip text="Later">
        <Button>Go</Button>
      </Tooltip>,
    );
    fireEvent.pointerEnter(screen.getByRole("button", { name: "Go" }));
    view.unmount();
    act(() => vi.advanceTimersByTime(TIP_DELAY_MS * 2));
    expect(tip()).toBeNull();
  });
});
