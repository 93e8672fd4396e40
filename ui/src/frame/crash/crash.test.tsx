import { act, configure, fireEvent, render, screen, waitFor } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { CrashBoundary } from "../root/CrashBoundary";
import { errorEventText, installErrorHooks, rejectionText } from "../root/errorHooks";
import { fails, fakeNative } from "../root/fakeNative";
import { CrashNotice } from "./CrashNotice";
import { reloadPage } from "./reload";

vi.mock("../transport", () => ({ invoke: vi.fn(), isDesktop: () => false }));
vi.mock("./reload", () => ({ reloadPage: vi.fn() }));

// A loaded two-core machine renders slowly; waits get more room than the default second.
configure({ asyncUtilTimeout: 5000 });

function Broken(): never {
  throw new Error("roster is undefined");
}

beforeEach(() => {
  vi.spyOn(console, "error").mockImplementation(() => {});
});
afterEach(() => {
  vi.restoreAllMocks();
  vi.mocked(reloadPage).mockClear();
});

describe("crash boundary", () => {
  it("replaces the interface, writes the report and shows it", async () => {
    let finish: (text: string) => void = () => {};
    const native = fakeNative({
      report_crash: () => new Promise((ok) => (finish = ok)),
    });
    render(
      <CrashBoundary>
        <p>menu</p>
        <Broken />
      </CrashBoundary>,
    );
    expect(screen.queryByText("menu")).toBeNull();
    expect(screen.getByRole("heading", { name: "Something broke." })).toBeInTheDocument();
    expect(screen.getByText("Writing the report…")).toBeInTheDocument();
    expect(screen.getByRole("button", { name: "Copy Report" })).toBeDisabled();

    const call = native.calls.find((c) => c.name === "report_crash")!;
    expect(call.args.message).toBe("roster is undefined");
    expect(call.args.detail).toMatch(/^Error: roster is undefined\n[\s\S]*\n\nComponents:\n\s+at Broken/);

    await act(async () => finish("Hallowmark: College Baseball 0.5.1\nUI error: roster is undefined"));
    expect(screen.getByText(/UI error: roster is undefined/)).toBeInTheDocument();
    expect(screen.getByRole("button", { name: "Copy Report" })).toBeEnabled();
    expect(native.count("report_crash")).toBe(1);
  });

  it("shows the message and detail when the report cannot be written", async () => {
    fakeNative({ report_crash: fails("logs aren't available yet") });
    render(
      <CrashBoundary>
        <Broken />
      </CrashBoundary>,
    );
    const report = document.querySelector(".crash-report")!;
    await waitFor(() => expect(report.textContent).toMatch(/^roster is undefined\n\nError: roster is undefined\n/));
    expect(report.textContent).toContain("\n\nComponents:");
  });

  it("Main Menu reloads the page whether or not the save closes", async () => {
    const native = fakeNative({ report_crash: "report", close_save: fails("database error: locked") });
    render(
      <CrashBoundary>
        <Broken />
      </CrashBoundary>,
    );
    fireEvent.click(screen.getByRole("button", { name: "Main Menu" }));
    await waitFor(() => expect(reloadPage).toHaveBeenCalledTimes(1));
    expect(native.count("close_save")).toBe(1);
  });

  it("copies the report and says so", async () => {
    fakeNative({ report_crash: "the report" });
    const writeText = vi.fn().mockResolvedValue(undefined);
    Object.defineProperty(navigator, "clipboard", { value: { writeText }, configurable: true });
    render(
      <CrashBoundary>
        <Broken />
      </CrashBoundary>,
    );
    // The button stays disabled until the report is written.
    const copy = await screen.findByRole("button", { name: "Copy Report" });
    await waitFor(() => expect(copy).toBeEnabled());
    fireEvent.click(copy);
    expect(await screen.findByRole("button", { name: "Copied" })).toBeInTheDocument();
    expect(writeText).toHaveBeenCalledWith("the report");
  });
});

describe("error hooks", () => {
  it("log uncaught errors and rejections without showing anything", async () => {
    const native = fakeNative({ log_error: null });
    const target = new EventTarget() as unknown as Window;
    installErrorHooks(target);
    const error = new Error("click failed");
    target.dispatchEvent(new ErrorEvent("error", { message: "Uncaught Error: click failed", error }));
    const rejection = new Event("unhandledrejection") as Event & { reason: unknown };
    rejection.reason = "no save is open";
    target.dispatchEvent(rejection);
    await waitFor(() => expect(native.count("log_error")).toBe(2));
    expect(native.calls[0]!.args.message).toBe(`Uncaught Error: click failed\n${error.stack}`);
    expect(native.calls[1]!.args.message).toBe("unhandled: no save is open");
  });

  it("word the texts", () => {
    expect(errorEventText(new ErrorEvent("error", { message: "Script error." }))).toBe("Script error.");
    const plain = new Error("boom");
    plain.stack = undefined;
    expect(rejectionText(plain)).toBe("unhandled: boom\n");
    expect(rejectionText(42)).toBe("unhandled: 42");
  });

  it("an error in an event handler does not reach the crash screen", () => {
    fakeNative({ log_error: null });
    function Clicky() {
      return (
        <button
          type="button"
          onClick={() => {
            throw new Error("handler");
          }}
        >
          Go
        </button>
      );
    }
    render(
      <CrashBoundary>
        <Clicky />
      </CrashBoundary>,
    );
    const swallow = (event: ErrorEvent) => event.preventDefault();
    window.addEventListener("error", swallow);
    try {
      fireEvent.click(screen.getByRole("button", { name: "Go" }));
    } catch {
      // jsdom rethrows handler errors to the caller
    }
    window.removeEventListener("error", swallow);
    expect(screen.queryByText("Something broke.")).toBeNull();
    expect(screen.getByRole("button", { name: "Go" })).toBeInTheDocument();
  });
});

describe("crash notice", () => {
  it("shows nothing without a crash or when the call fails", async () => {
    const native = fakeNative({ last_crash: null });
    const { container, unmount } = render(<CrashNotice />);
    await waitFor(() => expect(native.count("last_crash")).toBe(1));
    expect(container).toBeEmptyDOMElement();
    unmount();
    fakeNative({ last_crash: fails("file error: denied") });
    const again = render(<CrashNotice />);
    await act(async () => {});
    expect(again.container).toBeEmptyDOMElement();
  });

  it("dismisses at once even when the native side refuses", async () => {
    const native = fakeNative({
      last_crash: { time: 1_800_000_000, report: "Panic: test" },
      dismiss_crash: fails("logs aren't available yet"),
    });
    render(<CrashNotice />);
    const notice = await screen.findByRole("status");
    expect(notice).toHaveTextContent("The game closed unexpectedly last time. A report was saved.");
    fireEvent.click(screen.getByRole("button", { name: "Dismiss" }));
    expect(screen.queryByRole("status")).toBeNull();
    await waitFor(() => expect(native.count("dismiss_crash")).toBe(1));
  });

  it("keeps reading Copy Report when the clipboard refuses", async () => {
    fakeNative({ last_crash: { time: 1, report: "Panic: test" } });
    Object.defineProperty(navigator, "clipboard", {
      value: { writeText: vi.fn().mockRejectedValue(new Error("denied")) },
      configurable: true,
    });
    document.execCommand = vi.fn(() => false);
    render(<CrashNotice />);
    fireEvent.click(await screen.findByRole("button", { name: "Copy Report" }));
    await act(async () => {});
    expect(screen.getByRole("button", { name: "Copy Report" })).toBeInTheDocument();
  });
});
