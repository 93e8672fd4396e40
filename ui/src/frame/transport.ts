// The one module that knows which shell runs the page. Everything else calls
// `invoke` and gets the command's reply, or a rejection with its error text.
//
// Desktop (WebKitGTK): a script message handler with reply; the handler
// answers with JSON text {"ok": reply} or {"err": "text"}.
// Web bridge (plain browser): POST /invoke/<name> with the per-run token.

export type Args = Record<string, unknown>;

interface MessageHandler {
  postMessage(message: { name: string; args: Args }): Promise<unknown>;
}

declare global {
  interface Window {
    webkit?: { messageHandlers?: { hallowmark?: MessageHandler } };
  }
}

const TOKEN_KEY = "hallowmark.token";

function desktopHandler(): MessageHandler | undefined {
  return typeof window === "undefined" ? undefined : window.webkit?.messageHandlers?.hallowmark;
}

/** True inside the desktop shell, false in a plain browser. */
export function isDesktop(): boolean {
  return desktopHandler() !== undefined;
}

function errorText(error: unknown): string {
  if (typeof error === "string") return error;
  if (error instanceof Error) return error.message;
  return String(error);
}

async function invokeDesktop<T>(handler: MessageHandler, name: string, args: Args): Promise<T> {
  let raw: unknown;
  try {
    raw = await handler.postMessage({ name, args });
  } catch (error) {
    throw errorText(error);
  }
  let envelope: unknown;
  try {
    envelope = typeof raw === "string" ? JSON.parse(raw) : raw;
  } catch {
    throw `bad reply to ${name}`;
  }
  if (envelope !== null && typeof envelope === "object") {
    if ("err" in envelope) throw errorText((envelope as { err: unknown }).err);
    if ("ok" in envelope) return (envelope as { ok: T }).ok;
  }
  throw `bad reply to ${name}`;
}

/**
 * The bridge token: taken from the page address on first load and kept in
 * session storage so that reloads (which may drop the query) keep working.
 */
// The address last read and its token, so that each command does not store it again.
let stored: { search: string; token: string } | null = null;

export function bridgeToken(): string {
  let search = "";
  let fromUrl: string | null = null;
  try {
    search = window.location.search;
    if (stored?.search === search) return stored.token;
    fromUrl = new URLSearchParams(search).get("token");
  } catch {
    fromUrl = null;
  }
  if (fromUrl) {
    try {
      sessionStorage.setItem(TOKEN_KEY, fromUrl);
    } catch {
      // storage refused: the token still works for this page's life
    }
    stored = { search, token: fromUrl };
    return fromUrl;
  }
  try {
    return sessionStorage.getItem(TOKEN_KEY) ?? "";
  } catch {
    return "";
  }
}

async function invokeBridge<T>(name: string, args: Args): Promise<T> {
  let response: Response;
  try {
    response = await fetch(`/invoke/${encodeURIComponent(name)}`, {
      method: "POST",
      headers: { "Content-Type": "application/json", "X-Hallowmark-Token": bridgeToken() },
      body: JSON.stringify(args),
    });
  } catch {
    throw "the game is not reachable";
  }
  if (response.status === 200) {
    try {
      return JSON.parse(decodeReply(new Uint8Array(await response.arrayBuffer()))) as T;
    } catch {
      throw `bad reply to ${name}`;
    }
  }
  if (response.status === 400) {
    const text = await response.text().catch(() => "");
    let message: unknown;
    try {
      message = JSON.parse(text);
    } catch {
      message = text;
    }
    throw typeof message === "string" && message ? message : `${name} failed`;
  }
  throw `${name} failed (HTTP ${response.status})`;
}

/** The size of the pieces a long reply is decoded in. */
export const REPLY_PIECE = 16384;

/**
 * A reply's UTF-8 text. Chromium decodes a text with even a few non-ASCII bytes many
 * times slower than plain ASCII, so a long reply is decoded in pieces: only the pieces
 * holding non-ASCII text take the slow way (the decoder streams across their joins).
 */
export function decodeReply(bytes: Uint8Array): string {
  const decoder = new TextDecoder();
  if (bytes.length <= REPLY_PIECE) return decoder.decode(bytes);
  const parts: string[] = [];
  for (let at = 0; at < bytes.length; at += REPLY_PIECE)
    parts.push(decoder.decode(bytes.subarray(at, at + REPLY_PIECE), { stream: true }));
  parts.push(decoder.decode());
  return parts.join("");
}

/** Sends one command; resolves with its reply or rejects with its error text. */
export function invoke<T = unknown>(name: string, args: Args = {}): Promise<T> {
  const handler = desktopHandler();
  return handler ? invokeDesktop<T>(handler, name, args) : invokeBridge<T>(name, args);
}
