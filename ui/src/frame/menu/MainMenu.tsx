// The start screen whenever no save is open.
import { useEffect, useState } from "react";
import { api, type GameState } from "../api";
import { Button } from "../../controls/Button";
import { CrashNotice } from "../crash/CrashNotice";
import { ErrorText, Skeleton } from "../feedback";
import { Icon } from "../../controls/Icon";
import { useScreens } from "../root/screenTable";
import { ScaleControl } from "../ScaleControl";
import { SettingsDialog } from "../SettingsDialog";
import { phaseLabel } from "../shell/phases";
import { AchievementsDialog } from "./AchievementsDialog";
import { DeleteSaveDialog } from "./DeleteSaveDialog";
import { FieldArt } from "./FieldArt";
import { PennantWall } from "./PennantWall";
import { relativeDay } from "./relativeDay";
import { SaveBrowser } from "./SaveBrowser";
import { isPlayable, type PennantRow, type SaveRow } from "./types";

type MenuDialog = "settings" | "achievements" | null;

/** A failed open, shown beside the button that asked for it. */
interface OpenFailure {
  id: string;
  from: "continue" | "load";
  error: unknown;
}

function newestFirst(rows: readonly SaveRow[]): SaveRow[] {
  return [...rows].sort((a, b) => b.last_played - a.last_played);
}

function Wordmark() {
  return (
    <header className="wordmark">
      <span className="eyebrow">College Baseball</span>
      <h1>
        Hallow<span>mark</span>
      </h1>
    </header>
  );
}

function AppVersion() {
  const [version, setVersion] = useState<string | null>(null);
  useEffect(() => {
    let live = true;
    api.appInfo().then(
      (info) => live && setVersion(info.version),
      () => {},
    );
    return () => {
      live = false;
    };
  }, []);
  return (
    <span className="menu-version num faint" data-testid="app-version">
      {version === null ? "" : `v${version}`}
    </span>
  );
}

export function MainMenu({ onOpen }: { onOpen: (state: GameState) => void }) {
  const { leagueSetup: LeagueSetup } = useScreens();
  const [saves, setSaves] = useState<SaveRow[] | null>(null);
  const [newGame, setNewGame] = useState(false);
  const [error, setError] = useState<unknown>(null);
  const [opening, setOpening] = useState<string | null>(null);
  const [openFailure, setOpenFailure] = useState<OpenFailure | null>(null);
  const [deleting, setDeleting] = useState(false);
  const [confirming, setConfirming] = useState<SaveRow | null>(null);
  const [selected, setSelected] = useState<SaveRow | null>(null);
  const [pennants, setPennants] = useState<PennantRow[] | null>(null);
  const [dialog, setDialog] = useState<MenuDialog>(null);

  useEffect(() => {
    let live = true;
    api.listSaves<SaveRow[]>().then(
      (rows) => live && setSaves(newestFirst(rows)),
      (failure: unknown) => live && setError(failure),
    );
    api.careerPennants<PennantRow[]>().then(
      (rows) => live && setPennants(rows),
      () => live && setPennants([]),
    );
    return () => {
      live = false;
    };
  }, []);

  if (newGame && LeagueSetup) return <LeagueSetup onCreated={onOpen} onBack={() => setNewGame(false)} />;

  const locked = opening !== null || deleting;

  const open = (save: SaveRow, from: OpenFailure["from"]) => {
    setOpening(save.id);
    setError(null);
    setOpenFailure(null);
    api.openSave(save.id).then(onOpen, (failure: unknown) => {
      setOpenFailure({ id: save.id, from, error: failure });
      setOpening(null);
    });
  };
  const failureAt = (from: OpenFailure["from"], id: string | undefined) =>
    openFailure && openFailure.from === from && openFailure.id === id ? openFailure.error : null;

  const remove = (save: SaveRow) => {
    setDeleting(true);
    setError(null);
    api
      .deleteSave(save.id)
      .then(
        () => {
          setSaves((rows) => rows?.filter((row) => row.id !== save.id) ?? rows);
          setSelected((current) => (current?.id === save.id ? null : current));
          setConfirming(null);
          api.careerPennants<PennantRow[]>().then(setPennants, () => {});
        },
        (failure: unknown) => setError(failure),
      )
      .finally(() => setDeleting(false));
  };

  const quit = () => {
    api.quitApp().catch((failure: unknown) => setError(failure));
  };

  // A save that cannot be read is never the one to continue.
  const latest = saves?.find(isPlayable);

  return (
    <div className="menu">
      <FieldArt />
      {pennants && <PennantWall pennants={pennants} />}
      <div className="menu-panel">
        <Wordmark />
        <CrashNotice />
        {saves === null && error === null && <Skeleton rows={3} />}
        {latest && (
          <section className="menu-continue">
            <div className="menu-continue-text">
              <span className="eyebrow">Continue</span>
              <h2 className="title">{latest.name}</h2>
              <p className="muted">
                {latest.year} · {phaseLabel(latest.phase)}
                <span className="faint"> · {relativeDay(latest.last_played)}</span>
              </p>
            </div>
            <Button
              variant="primary"
              size="lg"
              busy={opening === latest.id}
              disabled={locked}
              onClick={() => open(latest, "continue")}
            >
              {opening !== latest.id && <Icon name="play" />}
              Continue
            </Button>
            <ErrorText error={failureAt("continue", latest.id)} />
          </section>
        )}
        {LeagueSetup && (
          <section className="menu-section">
            <span className="eyebrow">New game</span>
            <div className="new-game">
              <Button variant={latest ? "default" : "primary"} disabled={locked} onClick={() => setNewGame(true)}>
                <Icon name="build" /> New Game
              </Button>
            </div>
          </section>
        )}
        {saves && saves.length > 0 && (
          <section className="menu-section">
            <span className="eyebrow">
              Load <span className="num faint">{saves.length}</span>
            </span>
            <SaveBrowser
              saves={saves}
              selected={selected}
              opening={opening}
              locked={locked}
              loadError={failureAt("load", selected?.id)}
              onSelect={(save) => {
                setSelected(save);
                setError(null);
                setOpenFailure(null);
              }}
              onLoad={(save) => open(save, "load")}
              onDelete={(save) => {
                setError(null);
                setConfirming(save);
              }}
            />
          </section>
        )}
        <ErrorText error={error} />
        {confirming && (
          <DeleteSaveDialog
            save={confirming}
            deleting={deleting}
            error={error}
            onCancel={() => setConfirming(null)}
            onDelete={() => remove(confirming)}
          />
        )}
        <footer className="menu-foot">
          <span className="eyebrow">UI scale</span>
          <ScaleControl />
          <div className="menu-foot-actions">
            <Button size="sm" variant="quiet" onClick={() => setDialog("achievements")}>
              <Icon name="medal" /> Achievements
            </Button>
            <Button size="sm" variant="quiet" onClick={() => setDialog("settings")}>
              <Icon name="settings" /> Settings
            </Button>
            <Button size="sm" variant="quiet" onClick={quit}>
              <Icon name="exit" /> Quit
            </Button>
          </div>
          <AppVersion />
        </footer>
        {dialog === "settings" && <SettingsDialog onClose={() => setDialog(null)} />}
        {dialog === "achievements" && <AchievementsDialog onClose={() => setDialog(null)} />}
      </div>
    </div>
  );
}
