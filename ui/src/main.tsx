import { StrictMode } from "react";
import { createRoot } from "react-dom/client";
import "./frame/styles.css";
import { BootScreen } from "./frame/BootScreen";
import { applyNaming } from "./frame/naming";
import { useSettingsKeys } from "./frame/settingsKeys";
import { useUiScaleKeys } from "./frame/uiScale";

function Root() {
  useUiScaleKeys();
  useSettingsKeys();
  applyNaming(null);
  return <BootScreen />;
}

createRoot(document.getElementById("root")!).render(
  <StrictMode>
    <Root />
  </StrictMode>,
);
