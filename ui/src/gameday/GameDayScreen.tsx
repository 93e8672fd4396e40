// Game Day: the user manages his program's game of the day, from the pick
// before the first pitch to the final.
import { useEffect, useState } from "react";
import { Button } from "../controls/Button";
import { ConfirmButton } from "../controls/ConfirmButton";
import { Empty, ErrorText, Skeleton } from "../frame/feedback";
import { Icon } from "../controls/Icon";
import { useReleaseClickFocus } from "../frame/clickFocus";
import { DetailPanel, FrameBody, Page, PageHeader } from "../frame/layout";
import { gameDayOf } from "../frame/shell/phases";
import type { ShellScreenProps } from "../frame/shell/types";
import { stageWeek } from "../season/box/BoxScorePanel";
import { Dugout } from "./Dugout";
import { FinalFace } from "./FinalFace";
import { LiveFace } from "./LiveFace";
import { OpponentPanel, PregameLineup, TeamHead } from "./Pregame";
import { speedFactor } from "./settings";
import { useGameDay, type GameDay } from "./useGameDay";

const EDITING = "button, input, select, textarea, [role='listbox'], [role='dialog']";

function useGameDayKeys(g: GameDay, selected: number | null, clearSelection: () => void) {
  useEffect(() => {
    const onKey = (event: KeyboardEvent) => {
      if (event.ctrlKey || event.altKey || event.metaKey) return;
      const target = event.target instanceof Element ? event.target : null;
      if (target?.closest(EDITING)) return;
      const view = g.view;
      if (!view) return;
      if (!view.started) {
        if (event.key === "Escape" && selected !== null) clearSelection();
        return;
      }
      const key = event.key.length === 1 ? event.key.toLowerCase() : event.key;
      const free = g.busy === null && !g.staging;
      if (view.state.over && !g.staging) {
        if (key === "Enter") {
          event.preventDefault();
          g.done();
        }
        return;
      }
      if (key === "p") {
        if (g.auto) g.pause();
        else if (free) void g.autoPlay("play");
      } else if (key === "d") {
        if (view.state.advice && free && !g.auto) g.takeAdvice();
      } else if (key === "Enter" || key === " ") {
        event.preventDefault();
        if (g.auto) g.pause();
        else if (g.staging) g.skipStaging();
        else if (g.busy === null) void g.nextBatter();
      }
    };
    window.addEventListener("keydown", onKey);
    return () => window.removeEventListener("keydown", onKey);
  }, [g, selected, clearSelection]);
}

export function GameDayScreen({ eyebrow, game, onGame, onDone }: ShellScreenProps) {
  const g = useGameDay({ onGame, onDone, gameId: gameDayOf(game)?.game_id });
  const [selected, setSelected] = useState<number | null>(null);
  useGameDayKeys(g, selected, () => setSelected(null));
  // A click on Fast, Pause or a call leaves Enter and Space to the game.
  useReleaseClickFocus(".gameday.live");
  const view = g.view;

  if (g.noGame || !view) {
    return (
      <FrameBody>
        <Page className="gameday">
          <PageHeader eyebrow={eyebrow} title="Game Day" />
          {g.noGame ? <Empty title="No game today" /> : <Skeleton />}
        </Page>
      </FrameBody>
    );
  }

  const [away, home] = view.teams;
  const heading = [eyebrow, `${stageWeek(view.stage, view.week)} · ${view.weekday}`].join(" · ");
  const busy = g.busy !== null;
  const locked = busy || g.staging || g.auto !== null;
  const over = view.state.over;

  if (!view.started) {
    return (
      <FrameBody detail={<DetailPanel><OpponentPanel view={view} /></DetailPanel>}>
        <Page className="gameday">
          <PageHeader eyebrow={heading} title={`${away.school} at ${home.school}`}>
            <ConfirmButton confirm="Staff Plays It" disabled={busy} busy={g.busy === "sim"} onConfirm={() => void g.simGame()}>
              Sim Game
            </ConfirmButton>
            <Button variant="primary" size="lg" disabled={busy} busy={g.busy === "start"} onClick={() => void g.playBall()}>
              <Icon name="play" />
              Play Ball
            </Button>
          </PageHeader>
          <ErrorText error={g.error} />
          <TeamHead view={view} side={view.user_side} />
          <PregameLineup
            view={view}
            pick={g.pick}
            firstStarter={g.firstStarter}
            selected={selected}
            onSelect={setSelected}
            onPick={g.changePick}
          />
        </Page>
      </FrameBody>
    );
  }

  const final = over && !g.staging;
  const actions = final ? (
    <Button variant="primary" size="lg" onClick={g.done}>
      Done
    </Button>
  ) : (
    <>
      <Button title="The staff manages through the half-inning" disabled={locked} busy={g.auto === "half"} onClick={() => void g.autoPlay("half")}>
        <Icon name="forward" />
        Sim Inning
      </Button>
      <ConfirmButton confirm="Staff Finishes It" disabled={locked} busy={g.busy === "end"} onConfirm={() => void g.simToEnd()}>
        Sim to End
      </ConfirmButton>
      {g.auto !== null ? (
        <Button onClick={g.pause}>
          <Icon name="pause" />
          Pause
        </Button>
      ) : (
        <Button title="Plays on until a decision comes up (P)" disabled={locked} onClick={() => void g.autoPlay("play")}>
          <Icon name="play" />
          Play
        </Button>
      )}
      <Button variant="primary" size="lg" disabled={locked} busy={g.busy === "call" && g.auto === null} onClick={() => void g.nextBatter()}>
        <Icon name="next" />
        Next Batter
      </Button>
    </>
  );

  const head = (
    <>
      <PageHeader eyebrow={heading} title={final ? "Final" : `${away.school} at ${home.school}`}>
        {actions}
      </PageHeader>
      <ErrorText error={g.error} />
    </>
  );

  return (
    <FrameBody detail={<Dugout view={view} focus={g.focus} locked={locked} onAction={(a) => void g.act(a)} />}>
      <Page className={final ? "gameday" : "gameday live"}>
        {final ? (
          <>
            {head}
            <FinalFace view={view} />
          </>
        ) : (
          <LiveFace
            head={head}
            view={view}
            frame={g.frame}
            factor={speedFactor(g.speed)}
            call={g.call}
            locked={locked}
            playing={g.auto !== null}
            stop={g.stop}
            speed={g.speed}
            stops={g.stops}
            focus={g.focus}
            clicksOn={!locked && !over}
            onCall={g.setCall}
            onTakeAdvice={g.takeAdvice}
            onSpeed={g.changeSpeed}
            onStops={g.changeStops}
            onFocus={g.setFocus}
            onSkip={g.skipStaging}
          />
        )}
      </Page>
    </FrameBody>
  );
}
