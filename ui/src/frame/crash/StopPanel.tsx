import type { ReactNode } from "react";
import { Button } from "../../controls/Button";
import { Icon } from "../../controls/Icon";

/** The whole window given to one message the game cannot go on from, with the ways out. */
export function StopPanel(props: {
  eyebrow: string;
  title: string;
  note: string;
  report: string;
  alert?: boolean;
  children: ReactNode;
}) {
  return (
    <div className="crash" role={props.alert ? "alert" : undefined}>
      <div className="crash-panel">
        <span className="eyebrow">{props.eyebrow}</span>
        <h1 className="display">{props.title}</h1>
        <p className="muted">{props.note}</p>
        <pre className="crash-report">{props.report}</pre>
        <div className="crash-actions">{props.children}</div>
      </div>
    </div>
  );
}

export function MainMenuButton({ onClick }: { onClick: () => void }) {
  return (
    <Button variant="primary" onClick={onClick}>
      <Icon name="exit" />
      Main Menu
    </Button>
  );
}
