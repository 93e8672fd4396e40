import { act, render } from "@testing-library/react";
import { describe, expect, it, onTestFinished, vi } from "vitest";
import { LineScoreGrid, type LineScoreRow } from "./LineScore";

const row = (programId: number, innings: number[]): LineScoreRow => ({
  programId,
  label: `School ${programId}`,
  innings,
  runs: innings.reduce((a, b) => a + b, 0),
  hits: 9,
  errors: 1,
});

// A box of `room` px whose grids need 14 px an inning past a 150 px name, 10 and 8 px closed up.
function layOut() {
  const proto = Element.prototype;
  const rect = proto.getBoundingClientRect;
  const state = { room: 300, resize: () => {} };
  proto.getBoundingClientRect = function (this: Element) {
    if (this.tagName !== "TABLE" && !this.classList.contains("linescore-box")) return rect.call(this);
    const width = this.tagName !== "TABLE" ? state.room : 150 + (this.closest(".tight") ? 10 : this.closest(".tighter") ? 8 : 14) * this.querySelectorAll("thead th.num").length;
    return { width, height: 60, top: 0, left: 0, right: width, bottom: 60, x: 0, y: 0, toJSON() {} } as DOMRect;
  };
  class Observer {
    constructor(private readonly callback: ResizeObserverCallback) {}
    observe() {
      state.resize = () => this.callback([], this as unknown as ResizeObserver);
    }
    disconnect() {}
  }
  vi.stubGlobal("ResizeObserver", Observer);
  onTestFinished(() => {
    proto.getBoundingClientRect = rect;
    vi.unstubAllGlobals();
  });
  return state;
}

const grids = (container: HTMLElement) =>
  [...container.querySelectorAll("table")].map((t) => [...t.querySelectorAll("thead th")].map((th) => th.textContent).join(" ").trim());

const steps = (container: HTMLElement) => container.querySelector(".linescore-box")!.className;

describe("LineScoreGrid", () => {
  it("closes up a game of nine where it must, and never splits it", () => {
    const box = layOut();
    box.room = 300;
    const { container } = render(<LineScoreGrid rows={[row(1, [0, 1, 0, 0, 2, 0, 0, 0, 1]), row(2, [1, 0, 0, 0, 0, 0, 0, 0])]} over />);
    expect([steps(container), grids(container)]).toEqual(["linescore-box", ["1 2 3 4 5 6 7 8 9 R H E"]]);
    box.room = 250;
    act(() => box.resize());
    expect([steps(container), grids(container)]).toEqual(["linescore-box tight", ["1 2 3 4 5 6 7 8 9 R H E"]]);
    box.room = 100;
    act(() => box.resize());
    expect([steps(container), grids(container)]).toEqual(["linescore-box tighter", ["1 2 3 4 5 6 7 8 9 R H E"]]);
  });

  it("splits a long game in nines where one line is too wide, and joins it when the box grows", () => {
    const box = layOut();
    box.room = 300;
    const innings = Array.from({ length: 19 }, (_, k) => (k === 18 ? 1 : 0));
    const { container, rerender } = render(<LineScoreGrid rows={[row(1, innings), row(2, innings.slice(0, 18))]} over />);
    expect(steps(container)).toBe("linescore-box split");
    // The extra innings are shared over grids of six at most.
    expect(grids(container)).toEqual(["1 2 3 4 5 6 7 8 9", "10 11 12 13 14", "15 16 17 18 19 R H E"]);
    // The home side's nineteenth, not played, shows "x".
    expect(container.querySelectorAll("table")[2]!.querySelectorAll("tbody tr")[1]!.children[5]!.textContent).toBe("x");

    // Room for the closed-up line, but not the roomy one.
    box.room = 150 + 10 * 19 + 20;
    act(() => box.resize());
    expect([steps(container), grids(container)]).toEqual(["linescore-box tight", [Array.from({ length: 19 }, (_, k) => k + 1).join(" ") + " R H E"]]);

    box.room = 300;
    act(() => box.resize());
    expect(grids(container)).toHaveLength(3);

    // A new game starts from the roomiest grid and steps down to what fits.
    rerender(<LineScoreGrid rows={[row(1, innings.slice(0, 11)), row(2, innings.slice(0, 11))]} over />);
    expect([steps(container), grids(container)]).toEqual(["linescore-box tight", ["1 2 3 4 5 6 7 8 9 10 11 R H E"]]);
  });
});
