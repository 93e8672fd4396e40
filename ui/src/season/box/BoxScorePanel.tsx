// The box score of one played game in the detail panel beside a season
// screen: the score, the line score and each team's lines.
import { useEffect, useState } from "react";
import { api, type Id } from "../../frame/api";
import { takeEarly } from "../../frame/earlyReads";
import { Button } from "../../controls/Button";
import { ErrorText, Skeleton } from "../../frame/feedback";
import { DetailPanel } from "../../frame/layout";
import { stageLabels } from "../../format/naming";
import { defaultSide, type BoxScore, type BoxSide } from "./boxScore";
import { BoxTeamTables } from "./BoxTables";
import { LineScoreTable } from "./LineScore";
import { ScoreBug } from "./ScoreBug";

/** "Week 3" for the regular season, else the stage's name. */
export function stageWeek(stage: string, week: number): string {
  if (stage === "regular") return `Week ${week}`;
  return Object.hasOwn(stageLabels, stage) ? stageLabels[stage as keyof typeof stageLabels] : stage;
}

/** The key under which a screen may start a game's box score early for the panel. */
export const boxScoreKey = (gameId: Id) => `box-score:${gameId}`;

export function BoxScorePanel({ gameId, programId, onClose }: { gameId: Id; programId: Id; onClose?: () => void }) {
  const [box, setBox] = useState<BoxScore | null>(null);
  const [error, setError] = useState<unknown>(null);
  // The chosen side outlives the game shown: the next game opens on the same side.
  const [chosen, setChosen] = useState<BoxSide | null>(null);

  useEffect(() => {
    let live = true;
    setBox(null);
    setError(null);
    takeEarly(boxScoreKey(gameId), () => api.boxScore<BoxScore>(gameId)).then(
      (loaded) => live && setBox(loaded),
      (failure: unknown) => live && setError(failure ?? "failed"),
    );
    return () => {
      live = false;
    };
  }, [gameId]);

  const foot = onClose ? <Button onClick={onClose}>Close</Button> : undefined;
  if (error !== null) {
    return (
      <DetailPanel foot={foot}>
        <ErrorText error={error} />
      </DetailPanel>
    );
  }
  if (!box) {
    return (
      <DetailPanel foot={foot}>
        <Skeleton rows={6} />
      </DetailPanel>
    );
  }
  return (
    <DetailPanel foot={foot}>
      <span className="eyebrow">
        {stageWeek(box.stage, box.week)} · {box.weekday} · Final
      </span>
      <ScoreBug teams={box.teams} />
      <LineScoreTable box={box} className="box-linescore" />
      <BoxTeamTables teams={box.teams} side={chosen ?? defaultSide(box.teams, programId)} onSide={setChosen} />
    </DetailPanel>
  );
}
