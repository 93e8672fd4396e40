import { StrictMode } from "react";
import { createRoot } from "react-dom/client";
import "./frame/styles.css";
import { AppRoot } from "./frame/root/AppRoot";
import { CrashBoundary } from "./frame/root/CrashBoundary";
import { installErrorHooks } from "./frame/root/errorHooks";

installErrorHooks();
createRoot(document.getElementById("root")!).render(
  <StrictMode>
    <CrashBoundary>
      <AppRoot />
    </CrashBoundary>
  </StrictMode>,
);
