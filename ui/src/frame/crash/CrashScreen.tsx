import { useState } from "react";
import { api } from "../api";
import { Button } from "../../controls/Button";
import { Icon } from "../../controls/Icon";
import { copyText } from "./copyText";
import { reloadPage } from "./reload";

/** Shown in place of the whole interface after a rendering failure; the empty report is still being written. */
export function CrashScreen({ report }: { report: string }) {
  const [copied, setCopied] = useState(false);
  const pending = report === "";

  const mainMenu = () => {
    // The way back must not depend on the native side answering.
    api
      .closeSave()
      .catch(() => {})
      .finally(reloadPage);
  };

  return (
    <div className="crash">
      <div className="crash-panel">
        <span className="eyebrow">Error</span>
        <h1 className="display">Something broke.</h1>
        <p className="muted">A report was saved to the logs folder. Your save is intact up to the last completed action.</p>
        <pre className="crash-report">{pending ? "Writing the report…" : report}</pre>
        <div className="crash-actions">
          <Button disabled={pending} onClick={() => copyText(report).then(setCopied)}>
            <Icon name={copied ? "check" : "news"} size={14} />
            {copied ? "Copied" : "Copy Report"}
          </Button>
          <Button onClick={() => api.openFolder("logs").catch(() => {})}>Open Logs Folder</Button>
          <Button variant="primary" onClick={mainMenu}>
            <Icon name="exit" />
            Main Menu
          </Button>
        </div>
      </div>
    </div>
  );
}
