// Tests only: answers command calls from a table, like the native side.
// Each test file mocks the transport first:
//   vi.mock("../transport", () => ({ invoke: vi.fn(), isDesktop: () => false }));
import { vi } from "vitest";
import type { GameState } from "../api";
import * as transport from "../transport";

export type Handler = unknown | ((args: Record<string, unknown>) => unknown);

export interface FakeNative {
  calls: Array<{ name: string; args: Record<string, unknown> }>;
  count: (name: string) => number;
  set: (name: string, handler: Handler) => void;
}

export function fakeNative(table: Record<string, Handler>): FakeNative {
  const handlers = new Map(Object.entries(table));
  const calls: FakeNative["calls"] = [];
  vi.mocked(transport.invoke).mockImplementation(async (name: string, args: Record<string, unknown> = {}) => {
    calls.push({ name, args });
    if (!handlers.has(name)) throw `Command ${name} not found`;
    const handler = handlers.get(name);
    const reply = typeof handler === "function" ? await (handler as (a: typeof args) => unknown)(args) : handler;
    return reply === undefined ? null : structuredClone(reply);
  });
  return {
    calls,
    count: (name) => calls.filter((c) => c.name === name).length,
    set: (name, handler) => handlers.set(name, handler),
  };
}

/** A handler that fails with the given text. */
export function fails(text: string) {
  return () => Promise.reject(text);
}

export function gameState(overrides: Partial<GameState> = {}): GameState {
  return {
    naming: {},
    save_id: "dynasty",
    name: "Dynasty",
    year: 2027,
    phase: "regular_season",
    user_program_id: 7,
    transfers_enabled: false,
    next_day: 14,
    week: 3,
    can_advance: false,
    recruiting_week: 0,
    signing_wave: 0,
    game_day: null,
    standing: null,
    promotion: 0,
    ...overrides,
  };
}
