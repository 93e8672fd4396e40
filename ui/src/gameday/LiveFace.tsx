// The live game: scoreboard, field, the last play, the call and the staff's
// advice, the auto-play settings, the matchup and the play-by-play.
import type { ReactNode } from "react";
import type { GameAction } from "../frame/api";
import { Button } from "../controls/Button";
import { Section } from "../frame/layout";
import { Segmented } from "../controls/Segmented";
import { fullName, userBats, type GameView, type PlayCall } from "./gameView";
import { GameField } from "./GameField";
import { Matchup } from "./Matchup";
import { PlayByPlay } from "./PlayByPlay";
import { playText, viewNames } from "./playText";
import { Scoreboard } from "./Scoreboard";
import type { GameDaySpeed, GameDayStops } from "./settings";
import { initialFrame, type StageFrame } from "./staging";
import type { Focus } from "./useGameDay";

export function callLabel(call: PlayCall, batting: boolean): string {
  switch (call) {
    case "normal":
      return batting ? "Swing Away" : "Pitch to Him";
    case "bunt":
      return "Bunt";
    case "steal":
      return "Steal";
    case "walk":
      return "Walk Him";
  }
}

/** What the staff suggests, in words; nothing for a suggestion it has no words for. */
export function adviceText(view: GameView, advice: GameAction): string {
  const batter = view.state.teams[view.state.top ? 0 : 1];
  const up = batter.lineup[batter.up]?.id ?? null;
  switch (advice.kind) {
    case "pitcher":
      return `Bring in ${fullName(view, advice.id)}`;
    case "pinch_hit":
      return `Pinch hit ${fullName(view, advice.id)} for ${fullName(view, up)}`;
    case "defense":
      return `${fullName(view, advice.id)} in for ${fullName(view, advice.out)}`;
    case "call":
      return callLabel(advice.call, userBats(view));
    default:
      return "";
  }
}

export interface LiveFaceProps {
  /** The page's header, kept in one window-high deck with what the next pitch needs. */
  head: ReactNode;
  view: GameView;
  frame: StageFrame | null;
  factor: number;
  call: PlayCall;
  locked: boolean;
  playing: boolean;
  stop: string | null;
  speed: GameDaySpeed;
  stops: GameDayStops;
  focus: Focus | null;
  clicksOn: boolean;
  onCall: (call: PlayCall) => void;
  onTakeAdvice: () => void;
  onSpeed: (speed: GameDaySpeed) => void;
  onStops: (stops: GameDayStops) => void;
  onFocus: (focus: Focus) => void;
  onSkip: () => void;
}

export function LiveFace(props: LiveFaceProps) {
  const { view, frame, factor, call, locked, playing, stop, speed, stops, focus } = props;
  const shown = frame ?? initialFrame(view);
  const state = view.state;
  const lastPlay = shown.told > 0 ? state.plays[shown.told - 1] : undefined;
  const batting = userBats(view);
  const advice = frame === null ? state.advice : null;
  const status = playing ? "Playing" : stop ? `Paused · ${stop}` : null;
  return (
    <>
      <div className="gd-deck">
        {props.head}
        <Scoreboard view={shown.view} tally={shown.tally} />
        <div className="gd-live">
          <GameField
            frame={shown}
            factor={factor}
            staging={frame !== null}
            active={props.clicksOn}
            focus={focus}
            advice={advice}
            onFocus={props.onFocus}
            onSkip={props.onSkip}
          />
          <div className="gd-controls">
            <Section label="Last play" actions={status && <span className="gd-status">{status}</span>}>
              <p className="gd-last-play" aria-live="polite">
                {lastPlay ? playText(lastPlay, viewNames(view)) : "First pitch"}
              </p>
            </Section>
            {state.calls.length > 0 && (
              <Section label="Call" className="gd-inline">
                <Segmented<PlayCall>
                  label="Call"
                  value={call}
                  onChange={props.onCall}
                  options={state.calls.map((c) => ({ value: c, label: callLabel(c, batting), disabled: locked }))}
                />
              </Section>
            )}
            {advice && (
              <div className="gd-advice">
                <span className="eyebrow">Staff</span>
                <span>{adviceText(view, advice)}</span>
                <Button size="sm" title="Take the staff's suggestion (D)" disabled={locked} onClick={props.onTakeAdvice}>
                  Do It
                </Button>
              </div>
            )}
            <div className="gd-settings">
              <Section label="Stops">
                <Segmented<GameDayStops>
                  label="Auto-play stops for"
                  size="sm"
                  value={stops}
                  onChange={props.onStops}
                  options={[
                    { value: "advice", label: "Advice", title: "Only the staff's suggestions" },
                    { value: "chances", label: "RISP", title: "The staff's suggestions and any runner in scoring position" },
                    {
                      value: "late",
                      label: "Late",
                      title: "Also every plate appearance from the 7th inning on with the game within two runs",
                    },
                  ]}
                />
              </Section>
              <Section label="Speed">
                <Segmented<GameDaySpeed>
                  label="Speed"
                  size="sm"
                  value={speed}
                  onChange={props.onSpeed}
                  options={[
                    { value: "normal", label: "Normal" },
                    { value: "fast", label: "Fast" },
                    { value: "instant", label: "Instant" },
                  ]}
                />
              </Section>
            </div>
          </div>
        </div>
        <Matchup view={view} />
      </div>
      <PlayByPlay view={view} told={shown.told} />
    </>
  );
}
