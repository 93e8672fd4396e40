import { StrictMode } from "react";
import { createRoot } from "react-dom/client";
import "./frame/styles.css";
import { AppRoot } from "./frame/root/AppRoot";
import { CrashBoundary } from "./frame/root/CrashBoundary";
import { installErrorHooks } from "./frame/root/errorHooks";
import { screens } from "./frame/root/screens";
import { ScreenTableProvider } from "./frame/root/screenTable";

installErrorHooks();
createRoot(document.getElementById("root")!).render(
  <StrictMode>
    <ScreenTableProvider value={screens}>
      <CrashBoundary>
        <AppRoot />
      </CrashBoundary>
    </ScreenTableProvider>
  </StrictMode>,
);
