// The top-level switch: main menu, program choice or the season shell.
import { useState } from "react";
import { api, type GameState } from "../api";
import { Button } from "../../controls/Button";
import { Icon } from "../../controls/Icon";
import { FrameBody, Page, PageHeader } from "../layout";
import { MainMenu } from "../menu/MainMenu";
import { clearSaveDamage } from "../saveDamage";
import { applyNaming } from "../../format/naming";
import { useSettingsKeys } from "../settingsKeys";
import { SeasonShell } from "../shell/SeasonShell";
import { useUiScaleKeys } from "../uiScale";
import { DamagedSaveScreen, useSaveDamage } from "./DamagedSaveScreen";
import { useScreens } from "./screenTable";

/** Until the program choice screen exists, a save without a program can only be left. */
function NoProgramYet({ state, onExit }: { state: GameState; onExit: () => void }) {
  return (
    <div className="frame solo">
      <FrameBody>
        <Page>
          <PageHeader eyebrow={state.name} title="Choose a Program">
            <Button variant="primary" onClick={onExit}>
              <Icon name="exit" />
              Main Menu
            </Button>
          </PageHeader>
          <p className="muted">This save has no program yet.</p>
        </Page>
      </FrameBody>
    </div>
  );
}

export function AppRoot() {
  useUiScaleKeys();
  useSettingsKeys();
  const { programChoice: ProgramChoice } = useScreens();
  const [state, setState] = useState<GameState | null>(null);
  const damage = useSaveDamage();
  applyNaming(state?.naming ?? null);
  // A damage answered for one save (or for a refused open) says nothing of the next one.
  const opened = (next: GameState) => {
    clearSaveDamage();
    setState(next);
  };

  const exit = () => {
    api
      .closeSave()
      .catch(() => {})
      .finally(() => {
        clearSaveDamage();
        setState(null);
      });
  };

  if (!state) return <MainMenu onOpen={opened} />;
  if (damage) return <DamagedSaveScreen reason={damage} onExit={exit} />;
  if (state.user_program_id === null) {
    return ProgramChoice ? (
      <ProgramChoice state={state} onChosen={setState} onExit={exit} />
    ) : (
      <NoProgramYet state={state} onExit={exit} />
    );
  }
  return <SeasonShell key={state.save_id} game={state} onExit={exit} />;
}
