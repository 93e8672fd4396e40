import { Component, type ErrorInfo, type ReactNode } from "react";
import { api } from "../api";
import { CrashScreen } from "../crash/CrashScreen";

interface State {
  /** Null while the children render; "" while the report is written. */
  report: string | null;
}

export function crashDetail(error: unknown, componentStack: string | null | undefined): string {
  const stack = error instanceof Error && error.stack ? error.stack : "";
  return `${stack}\n\nComponents:${componentStack ?? ""}`;
}

function messageOf(error: unknown): string {
  return error instanceof Error ? error.message : String(error);
}

/** Any rendering failure below replaces the interface with the crash screen until the page reloads. */
export class CrashBoundary extends Component<{ children: ReactNode }, State> {
  override state: State = { report: null };
  private reported = false;

  static getDerivedStateFromError(): Partial<State> {
    return { report: "" };
  }

  override componentDidCatch(error: unknown, info: ErrorInfo): void {
    if (this.reported) return;
    this.reported = true;
    const message = messageOf(error);
    const detail = crashDetail(error, info.componentStack);
    api.reportCrash(message, detail).then(
      (report) => this.setState({ report }),
      () => this.setState({ report: `${message}\n\n${detail}` }),
    );
  }

  override render(): ReactNode {
    if (this.state.report !== null) return <CrashScreen report={this.state.report} />;
    return this.props.children;
  }
}
