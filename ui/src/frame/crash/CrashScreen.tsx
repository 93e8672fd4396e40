import { useState } from "react";
import { api } from "../api";
import { Button } from "../../controls/Button";
import { Icon } from "../../controls/Icon";
import { copyText } from "./copyText";
import { reloadPage } from "./reload";
import { MainMenuButton, StopPanel } from "./StopPanel";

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
    <StopPanel
      eyebrow="Error"
      title="Something broke."
      note="A report was saved to the logs folder. Your save is intact up to the last completed action."
      report={pending ? "Writing the report…" : report}
    >
      <Button disabled={pending} onClick={() => copyText(report).then(setCopied)}>
        <Icon name={copied ? "check" : "news"} size={14} />
        {copied ? "Copied" : "Copy Report"}
      </Button>
      <Button onClick={() => api.openFolder("logs").catch(() => {})}>Open Logs Folder</Button>
      <MainMenuButton onClick={mainMenu} />
    </StopPanel>
  );
}
