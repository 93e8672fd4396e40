// Loading, empty and error states shared by every data panel.
import type { ReactNode } from "react";
import { Button } from "../controls/Button";

export function Empty({ title, children }: { title: ReactNode; children?: ReactNode }) {
  return (
    <div className="empty">
      <span className="empty-title">{title}</span>
      {children}
    </div>
  );
}

export function Skeleton({ rows = 8 }: { rows?: number }) {
  return (
    <div className="skeleton" aria-busy="true" aria-label="Loading">
      {Array.from({ length: rows }, (_, n) => (
        <div key={n} style={{ opacity: 1 - n / (rows + 2) }} />
      ))}
    </div>
  );
}

/** Every command failure the interface shows passes through here. */
export function ErrorText({ error }: { error: unknown }) {
  if (error === null || error === undefined) return null;
  return <p className="error">{String(error)}</p>;
}

export function LoadState({ error, retry }: { error: unknown; retry: () => void }) {
  if (error === null || error === undefined) return <Skeleton />;
  return (
    <>
      <ErrorText error={error} />
      <Button onClick={retry}>Retry</Button>
    </>
  );
}
