// The Season Preview as the preseason's own screen.
import type { ShellScreenProps } from "../frame/shell/types";
import { SeasonPreviewScreen } from "./SeasonPreviewScreen";

export function SeasonPreviewView(p: ShellScreenProps) {
  return <SeasonPreviewScreen eyebrow={p.eyebrow} actions={p.actions} version={p.version} onLineup={() => p.open("lineup")} />;
}
