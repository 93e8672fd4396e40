// The shell's Home: the Season Preview in the preseason, the given home page otherwise.
import type { ComponentType } from "react";
import type { ShellScreenProps } from "../frame/shell/types";
import { SeasonPreviewScreen } from "./SeasonPreviewScreen";

export function SeasonPreviewView(p: ShellScreenProps) {
  return <SeasonPreviewScreen eyebrow={p.eyebrow} actions={p.actions} version={p.version} onLineup={() => p.open("lineup")} />;
}

export function withSeasonPreview(Home: ComponentType<ShellScreenProps>): ComponentType<ShellScreenProps> {
  return function PreseasonHome(p: ShellScreenProps) {
    return p.game.phase === "preseason" ? <SeasonPreviewView {...p} /> : <Home {...p} />;
  };
}
