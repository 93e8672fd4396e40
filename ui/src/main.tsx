import { StrictMode } from "react";
import { createRoot } from "react-dom/client";
import "./frame/styles.css";
import { BootScreen } from "./frame/BootScreen";
import { useUiScaleKeys } from "./frame/uiScale";

function Root() {
  useUiScaleKeys();
  return <BootScreen />;
}

createRoot(document.getElementById("root")!).render(
  <StrictMode>
    <Root />
  </StrictMode>,
);
