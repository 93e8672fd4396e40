// The season screens as the shell shows them, each given what it reads of the
// shell's props.
import type { ShellScreenProps } from "../frame/shell/types";
import { PostseasonScreen } from "./bracket/PostseasonScreen";
import { HomeScreen } from "./home/HomeScreen";
import { GamePreviewProvider } from "./preview/GamePreview";
import { ScheduleScreen } from "./schedule/ScheduleScreen";
import { ScoreboardScreen } from "./scoreboard/ScoreboardScreen";

export function HomeView(p: ShellScreenProps) {
  return <HomeScreen {...p} week={p.displayWeek} onScoreboard={() => p.open("scoreboard")} />;
}

export function ScoreboardView(p: ShellScreenProps) {
  return <ScoreboardScreen {...p} currentWeek={p.displayWeek} />;
}

export function PostseasonView(p: ShellScreenProps) {
  return <PostseasonScreen {...p} standing={typeof p.game.standing === "string" ? p.game.standing : null} />;
}

export { GamePreviewProvider, ScheduleScreen };
