// A view's load as the History screen shows it: the loading-or-error block until the first
// reply, then the reply, which a reload replaces in place (a failed reload keeps it, with
// the error and a retry above).
import type { ReactNode } from "react";
import { Button } from "../controls/Button";
import { ErrorText, LoadState } from "../frame/feedback";
import type { Kept } from "../frame/useKeptLoad";

export function LoadBlock<T>({ load, children }: { load: Kept<T>; children: (data: T) => ReactNode }) {
  const retry = () => void load.reload();
  if (load.data === undefined) return <LoadState error={load.error} retry={retry} />;
  return (
    <>
      {load.error !== null && load.error !== undefined && (
        <div className="toolbar">
          <ErrorText error={load.error} />
          <Button onClick={retry}>Retry</Button>
        </div>
      )}
      {children(load.data)}
    </>
  );
}
