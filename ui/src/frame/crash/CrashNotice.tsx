import { useEffect, useState } from "react";
import { api, type LastCrash } from "../api";
import { Button } from "../../controls/Button";
import { copyText } from "./copyText";

/** The main menu's banner after a run that ended in a crash. */
export function CrashNotice() {
  const [crash, setCrash] = useState<LastCrash | null>(null);
  const [copied, setCopied] = useState(false);

  useEffect(() => {
    let live = true;
    api.lastCrash().then(
      (last) => {
        if (live) setCrash(last ?? null);
      },
      () => {},
    );
    return () => {
      live = false;
    };
  }, []);

  if (!crash) return null;

  const dismiss = () => {
    setCrash(null);
    api.dismissCrash().catch(() => {});
  };

  return (
    <section className="crash-notice" role="status">
      <p>
        <b>The game closed unexpectedly last time.</b>
        <span className="muted"> A report was saved.</span>
      </p>
      <div className="crash-notice-actions">
        <Button size="sm" onClick={() => copyText(crash.report).then(setCopied)}>
          {copied ? "Copied" : "Copy Report"}
        </Button>
        <Button size="sm" variant="quiet" onClick={() => api.openFolder("logs").catch(() => {})}>
          Open Folder
        </Button>
        <Button size="sm" variant="quiet" onClick={dismiss}>
          Dismiss
        </Button>
      </div>
    </section>
  );
}
