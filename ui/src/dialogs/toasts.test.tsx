import { act, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { vi } from "vitest";
import { Modal } from "./Modal";
import { ToastProvider, useToast, type ToastInput } from "./toasts";

let show: (toast: ToastInput) => void = () => {};

function Grab() {
  show = useToast();
  return null;
}

const titles = () => Array.from(document.querySelectorAll(".toast b")).map((b) => b.textContent);

beforeEach(() => {
  vi.useFakeTimers();
  render(
    <ToastProvider>
      <Grab />
    </ToastProvider>,
  );
});
afterEach(() => vi.useRealTimers());

describe("toasts", () => {
  it("keep at most three, dropping the oldest", () => {
    act(() => ["One", "Two", "Three", "Four"].forEach((title) => show({ title })));
    expect(titles()).toEqual(["Two", "Three", "Four"]);
    expect(screen.getByRole("status")).toHaveClass("toasts");
  });

  it("never let later notices push a result out, before or after it", () => {
    act(() => {
      show({ title: "Champions", kind: "result" });
      ["A", "B", "C", "D"].forEach((name) => show({ title: `Achievement · ${name}` }));
    });
    expect(titles()).toEqual(["Champions", "Achievement · C", "Achievement · D"]);
    act(() => show({ title: "W 5-3 vs Tulane", kind: "result" }));
    expect(titles()).toEqual(["Champions", "Achievement · D", "W 5-3 vs Tulane"]);
  });

  it("live 4200 ms, counted again after the pointer leaves", () => {
    act(() => show({ title: "Saved", body: "Lineup saved", tone: "good" }));
    expect(document.querySelector(".toast")).toHaveClass("toast-good");
    act(() => vi.advanceTimersByTime(4199));
    expect(titles()).toEqual(["Saved"]);
    act(() => vi.advanceTimersByTime(1));
    expect(titles()).toEqual([]);

    act(() => show({ title: "Hover me" }));
    const toast = document.querySelector(".toast")!;
    act(() => vi.advanceTimersByTime(3000));
    fireEvent.pointerEnter(toast);
    act(() => vi.advanceTimersByTime(10_000));
    expect(titles()).toEqual(["Hover me"]);
    fireEvent.pointerLeave(toast);
    act(() => vi.advanceTimersByTime(4199));
    expect(titles()).toEqual(["Hover me"]);
    act(() => vi.advanceTimersByTime(1));
    expect(titles()).toEqual([]);
  });

  it("a held toast stays until dismissed", () => {
    act(() => show({ title: "Preseason", body: "Set the lineup.", hold: true }));
    act(() => vi.advanceTimersByTime(60_000));
    expect(titles()).toEqual(["Preseason"]);
    fireEvent.click(screen.getByRole("button", { name: "Dismiss" }));
    expect(titles()).toEqual([]);
  });

  it("wait while a dialog is open, held ones too, and start their time once it closes", () => {
    act(() => show({ title: "Regular season", hold: true }));
    const dialog = render(
      <Modal label="Week 3" onClose={() => {}}>
        report
      </Modal>,
    );
    act(() => show({ title: "Achievement · Sweep" }));
    expect(titles()).toEqual([]);
    act(() => vi.advanceTimersByTime(10_000));
    dialog.unmount();
    expect(titles()).toEqual(["Regular season", "Achievement · Sweep"]);
    act(() => vi.advanceTimersByTime(4199));
    expect(titles()).toEqual(["Regular season", "Achievement · Sweep"]);
    act(() => vi.advanceTimersByTime(1));
    expect(titles()).toEqual(["Regular season"]);
  });

  it("does nothing outside a provider", () => {
    let outside: (toast: ToastInput) => void = () => {};
    function Outside() {
      outside = useToast();
      return null;
    }
    render(<Outside />);
    expect(() => outside({ title: "lost" })).not.toThrow();
  });
});
