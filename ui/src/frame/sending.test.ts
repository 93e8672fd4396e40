import { beforeEach, describe, expect, it, vi } from "vitest";

vi.mock("./transport", () => ({ invoke: vi.fn(), isDesktop: () => false }));

import { invoke } from "./transport";
import { send, sendFirst } from "./sending";

interface Pending {
  name: string;
  args: unknown;
  answer: (reply: unknown) => void;
  fail: (text: string) => void;
}

let sent: Pending[] = [];

beforeEach(() => {
  sent = [];
  vi.mocked(invoke).mockImplementation(
    (name: string, args: Record<string, unknown> = {}) =>
      new Promise((answer, fail) => sent.push({ name, args, answer, fail })) as never,
  );
});

const flush = () => new Promise((ok) => setTimeout(ok, 0));

describe("shared reads", () => {
  it("sends one read for the same arguments while it is under way, each caller with its own copy", async () => {
    const a = send<{ rows: number[] }>("schedule", { programId: 3 });
    const b = send<{ rows: number[] }>("schedule", { programId: 3 });
    const other = send("schedule", { programId: 4 });
    expect(sent.map((s) => [s.name, s.args])).toEqual([
      ["schedule", { programId: 3 }],
      ["schedule", { programId: 4 }],
    ]);
    sent[0]!.answer({ rows: [1, 2] });
    sent[1]!.answer({ rows: [9] });
    const [first, second] = await Promise.all([a, b]);
    expect(first).toEqual({ rows: [1, 2] });
    expect(second).toEqual({ rows: [1, 2] });
    first.rows.push(3);
    expect(second.rows).toEqual([1, 2]);
    await expect(other).resolves.toEqual({ rows: [9] });
  });

  it("asks again once the reply is in, after a change was sent, and for commands that are not plain reads", async () => {
    const first = send("standings", {});
    sent[0]!.answer([]);
    await first;
    void send("standings", {});
    expect(sent).toHaveLength(2);

    void send("sim", { scope: "week" });
    void send("standings", {});
    expect(sent.map((s) => s.name)).toEqual(["standings", "standings", "sim", "standings"]);

    void send("game_day", { pick: null });
    void send("game_day", { pick: null });
    expect(sent.filter((s) => s.name === "game_day")).toHaveLength(2);
  });

  it("gives every caller the failure of a shared read", async () => {
    const a = send("roster", { programId: 1 });
    const b = send("roster", { programId: 1 });
    sent[0]!.fail("no save is open");
    await expect(a).rejects.toBe("no save is open");
    await expect(b).rejects.toBe("no save is open");
  });
});

describe("a reply sent first", () => {
  it("holds every later command until its reply is in, then sends them in the order asked", async () => {
    const report = sendFirst(() => send("season_week_report", { fromWeek: 6, toWeek: 6 }));
    const later = [send("take_unlocks", {}), send("schedule", { programId: 2 }), send("standings", {})];
    await flush();
    expect(sent.map((s) => s.name)).toEqual(["season_week_report"]);

    const frames: Array<() => void> = [];
    vi.stubGlobal("requestAnimationFrame", (draw: () => void) => frames.push(draw));
    try {
      sent[0]!.answer({ week: 6 });
      await expect(report).resolves.toEqual({ week: 6 });
      await flush();
      // The page draws the reply first: the held commands leave after that frame.
      expect(sent.map((s) => s.name)).toEqual(["season_week_report"]);
      expect(frames).toHaveLength(1);
      frames[0]!();
      await flush();
    } finally {
      vi.unstubAllGlobals();
    }
    expect(sent.map((s) => s.name)).toEqual(["season_week_report", "take_unlocks", "schedule", "standings"]);
    sent.slice(1).forEach((s) => s.answer(s.name));
    await expect(Promise.all(later)).resolves.toEqual(["take_unlocks", "schedule", "standings"]);
  });

  it("lets the others go without a frame on a page that draws none", async () => {
    vi.useFakeTimers();
    vi.stubGlobal("requestAnimationFrame", () => 0);
    try {
      const report = sendFirst(() => send("season_week_report", { fromWeek: 2, toWeek: 2 }));
      void send("standings", {});
      sent[0]!.answer({ week: 2 });
      await report;
      await vi.advanceTimersByTimeAsync(250);
      expect(sent.map((s) => s.name)).toEqual(["season_week_report"]);
      await vi.advanceTimersByTimeAsync(60);
      expect(sent.map((s) => s.name)).toEqual(["season_week_report", "standings"]);
    } finally {
      vi.unstubAllGlobals();
      vi.useRealTimers();
    }
  });

  it("lets the others go when it fails, or after a few seconds without a reply", async () => {
    const failed = sendFirst(() => send("game_day", {}));
    failed.catch(() => {});
    void send("roster", { programId: 1 });
    sent[0]!.fail("busy");
    await flush();
    expect(sent.map((s) => s.name)).toEqual(["game_day", "roster"]);

    vi.useFakeTimers();
    try {
      void sendFirst(() => send("season_week_report", {}));
      void send("standings", {});
      await vi.advanceTimersByTimeAsync(3000);
      expect(sent.map((s) => s.name)).toEqual(["game_day", "roster", "season_week_report"]);
      await vi.advanceTimersByTimeAsync(1500);
      expect(sent.map((s) => s.name)).toEqual(["game_day", "roster", "season_week_report", "standings"]);
    } finally {
      vi.useRealTimers();
    }
  });
});
