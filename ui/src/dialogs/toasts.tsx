import { createContext, useCallback, useContext, useEffect, useRef, useState, type ReactNode } from "react";
import { Icon } from "../controls/Icon";
import { useDialogOpen } from "./Modal";

export interface ToastInput {
  title: ReactNode;
  body?: ReactNode;
  tone?: "good" | "bad";
  /** Stays until dismissed. */
  hold?: boolean;
  /** A result of the player's own action: later notices never push it out of the stack. */
  kind?: "result";
}

interface ShownToast extends ToastInput {
  id: number;
}

export const TOAST_LIFE_MS = 4200;
const MAX_TOASTS = 3;

/** Drops the oldest notices past the limit, results last. */
function trimmed(list: ShownToast[]): ShownToast[] {
  const out = [...list];
  while (out.length > MAX_TOASTS) {
    const other = out.findIndex((t) => t.kind !== "result");
    out.splice(other >= 0 ? other : 0, 1);
  }
  return out;
}

type ShowToast = (toast: ToastInput) => void;

const ToastContext = createContext<ShowToast>(() => {});

export function useToast(): ShowToast {
  return useContext(ToastContext);
}

function Toast({ toast, onDismiss }: { toast: ShownToast; onDismiss: (id: number) => void }) {
  const timer = useRef<number | null>(null);
  const stop = () => {
    if (timer.current !== null) window.clearTimeout(timer.current);
    timer.current = null;
  };
  const start = useCallback(() => {
    if (toast.hold) return;
    if (timer.current !== null) window.clearTimeout(timer.current);
    timer.current = window.setTimeout(() => onDismiss(toast.id), TOAST_LIFE_MS);
  }, [toast.hold, toast.id, onDismiss]);

  useEffect(() => {
    start();
    return stop;
  }, [start]);

  return (
    <div
      className={toast.tone ? `toast toast-${toast.tone}` : "toast"}
      onPointerEnter={stop}
      onPointerLeave={start}
    >
      <div className="toast-text">
        <b>{toast.title}</b>
        {toast.body !== undefined && <span>{toast.body}</span>}
      </div>
      <button type="button" className="toast-close" aria-label="Dismiss" onClick={() => onDismiss(toast.id)}>
        <Icon name="close" size={12} />
      </button>
    </div>
  );
}

export function ToastProvider({ children }: { children: ReactNode }) {
  const [toasts, setToasts] = useState<ShownToast[]>([]);
  const nextId = useRef(1);

  const show = useCallback<ShowToast>((toast) => {
    const id = nextId.current++;
    setToasts((list) => trimmed([...list, { ...toast, id }]));
  }, []);
  const dismiss = useCallback((id: number) => setToasts((list) => list.filter((t) => t.id !== id)), []);
  // Toasts wait while a dialog is open: none draws over it, and their time starts once it closes.
  const waiting = useDialogOpen();

  return (
    <ToastContext.Provider value={show}>
      {children}
      <div className="toasts" role="status" aria-live="polite">
        {!waiting && toasts.map((toast) => (
          <Toast key={toast.id} toast={toast} onDismiss={dismiss} />
        ))}
      </div>
    </ToastContext.Provider>
  );
}
