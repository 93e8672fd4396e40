// Uncaught script errors and unhandled rejections go to the application log
// and nowhere else: the user sees nothing of them.
import { api } from "../api";

function send(message: string): void {
  try {
    api.logError(message).catch(() => {});
  } catch {
    // the log is best effort
  }
}

export function errorEventText(event: ErrorEvent): string {
  const error: unknown = event.error;
  const stack = error instanceof Error && error.stack ? error.stack : null;
  return stack ? `${event.message}\n${stack}` : event.message;
}

export function rejectionText(reason: unknown): string {
  if (reason instanceof Error) return `unhandled: ${reason.message}\n${reason.stack ?? ""}`;
  return `unhandled: ${String(reason)}`;
}

export function installErrorHooks(target: Window = window): void {
  target.addEventListener("error", (event) => send(errorEventText(event)));
  target.addEventListener("unhandledrejection", (event) => send(rejectionText(event.reason)));
}
