import { afterEach, describe, expect, it, vi } from "vitest";
import { bridgeToken, decodeReply, REPLY_PIECE, invoke, isDesktop } from "./transport";

afterEach(() => {
  delete window.webkit;
  vi.unstubAllGlobals();
  window.history.replaceState(null, "", "/");
});

function desktop(reply: (message: unknown) => Promise<unknown>) {
  const postMessage = vi.fn(reply);
  window.webkit = { messageHandlers: { hallowmark: { postMessage } } };
  return postMessage;
}

describe("desktop transport", () => {
  it("sends name and args and resolves with the ok value", async () => {
    const post = desktop(async () => JSON.stringify({ ok: { version: "0.5.1" } }));
    expect(isDesktop()).toBe(true);
    await expect(invoke("app_info", {})).resolves.toEqual({ version: "0.5.1" });
    expect(post).toHaveBeenCalledWith({ name: "app_info", args: {} });
  });

  it("resolves with a null reply", async () => {
    desktop(async () => '{"ok":null}');
    await expect(invoke("close_save")).resolves.toBeNull();
  });

  it("rejects with the error text as a plain string", async () => {
    desktop(async () => JSON.stringify({ err: "no save is open" }));
    await expect(invoke("game_state")).rejects.toBe("no save is open");
  });

  it("rejects with text when the handler itself fails or answers garbage", async () => {
    desktop(async () => {
      throw new Error("handler gone");
    });
    await expect(invoke("game_state")).rejects.toBe("handler gone");
    desktop(async () => "not json");
    await expect(invoke("game_state")).rejects.toBe("bad reply to game_state");
  });
});

describe("web bridge transport", () => {
  function bridge(status: number, body: string) {
    const fetchMock = vi.fn(async () => new Response(body, { status }));
    vi.stubGlobal("fetch", fetchMock);
    return fetchMock;
  }

  it("posts the args with the page token and resolves with the reply", async () => {
    window.history.replaceState(null, "", "/?token=abc123");
    const fetchMock = bridge(200, JSON.stringify([1, 2]));
    expect(isDesktop()).toBe(false);
    await expect(invoke("open_save", { id: "my-save" })).resolves.toEqual([1, 2]);
    expect(fetchMock).toHaveBeenCalledWith("/invoke/open_save", {
      method: "POST",
      headers: { "Content-Type": "application/json", "X-Hallowmark-Token": "abc123" },
      body: '{"id":"my-save"}',
    });
  });

  it("keeps the token across a reload that drops the query", () => {
    window.history.replaceState(null, "", "/?token=keep-me");
    expect(bridgeToken()).toBe("keep-me");
    window.history.replaceState(null, "", "/");
    expect(bridgeToken()).toBe("keep-me");
  });

  it("stores the token once for all the commands sent from one address, again for a new one", () => {
    const store = vi.spyOn(Storage.prototype, "setItem");
    window.history.replaceState(null, "", "/?token=first");
    expect([bridgeToken(), bridgeToken(), bridgeToken()]).toEqual(["first", "first", "first"]);
    window.history.replaceState(null, "", "/?token=second");
    expect(bridgeToken()).toBe("second");
    expect(store.mock.calls).toEqual([
      ["hallowmark.token", "first"],
      ["hallowmark.token", "second"],
    ]);
    store.mockRestore();
  });

  it.each([
    [400, JSON.stringify("Command nope not found"), "Command nope not found"],
    [403, "", "nope failed (HTTP 403)"],
    [500, "boom", "nope failed (HTTP 500)"],
  ])("status %i rejects with a text", async (status, body, text) => {
    bridge(status, body);
    await expect(invoke("nope")).rejects.toBe(text);
  });

  it("resolves a reply with non-ASCII text as it was sent", async () => {
    const reply = [{ name: "José Núñez", note: "A – B", emoji: "⚾" }, "end é"];
    bridge(200, JSON.stringify(reply));
    await expect(invoke("recruits")).resolves.toEqual(reply);
  });

  it("rejects with a text when the bridge cannot be reached", async () => {
    vi.stubGlobal("fetch", vi.fn(async () => Promise.reject(new TypeError("Failed to fetch"))));
    await expect(invoke("app_info")).rejects.toBe("the game is not reachable");
  });
});

describe("reply decoding", () => {
  const bytes = (...parts: Array<string | number[]>) =>
    Uint8Array.from(parts.flatMap((p) => (typeof p === "string" ? [...new TextEncoder().encode(p)] : p)));
  const upTo = (n: number) => "a".repeat(n);
  it.each([
    ["empty", bytes()],
    ["a short text", bytes('{"a":"é"}')],
    ["plain ASCII over several pieces", bytes(upTo(3 * REPLY_PIECE + 5))],
    ["sequences across the joins of pieces", bytes(upTo(REPLY_PIECE - 1), "é", upTo(REPLY_PIECE - 2), "⚾", upTo(REPLY_PIECE - 1), "🙂x")],
    ["a leading byte-order mark and a U+FEFF at a join", bytes([0xef, 0xbb, 0xbf], upTo(REPLY_PIECE - 3), [0xef, 0xbb, 0xbf], "y")],
    ["broken sequences, one at the end", bytes(upTo(REPLY_PIECE - 1), [0xc3], "b", [0x80, 0x80], upTo(REPLY_PIECE), [0xe2, 0x82])],
  ])("decodes %s as one decoding of the whole would", (_, input) => {
    expect(decodeReply(input)).toBe(new TextDecoder().decode(input));
  });
});
