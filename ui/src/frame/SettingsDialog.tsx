import { useEffect, useState, type ReactNode } from "react";
import { api, type Settings } from "./api";
import { Button } from "../controls/Button";
import { ErrorText } from "./feedback";
import { hintsEnabled, readGameDaySpeed, setHintsEnabled, writeGameDaySpeed, type GameDaySpeed } from "./hints";
import { Icon } from "../controls/Icon";
import { Modal } from "../dialogs/Modal";
import { setReduceMotion } from "./motion";
import { setNavigationPosition, useNavigationPosition } from "./navigationPosition";
import { ScaleControl } from "./ScaleControl";
import { Segmented } from "../controls/Segmented";
import { Toggle } from "../controls/Toggle";

function Setting({ label, sub, children }: { label: string; sub: string; children: ReactNode }) {
  return (
    <div className="setting">
      <div className="setting-text">
        <b>{label}</b>
        <span className="faint">{sub}</span>
      </div>
      {children}
    </div>
  );
}

export function SettingsDialog({ onClose }: { onClose: () => void }) {
  const [settings, setSettings] = useState<Settings | null>(null);
  const [version, setVersion] = useState<string | null>(null);
  const [error, setError] = useState<unknown>(null);
  const [speed, setSpeed] = useState<GameDaySpeed>(readGameDaySpeed);
  const [hints, setHints] = useState(hintsEnabled);
  const navigation = useNavigationPosition();

  useEffect(() => {
    let live = true;
    api.getSettings().then(
      (loaded) => live && setSettings(loaded),
      (failure: unknown) => live && setError(failure),
    );
    api.appInfo().then(
      (info) => live && setVersion(info.version),
      () => {},
    );
    return () => {
      live = false;
    };
  }, []);

  const change = (key: keyof Settings, on: boolean) => {
    if (!settings) return;
    const next = { ...settings, [key]: on };
    setSettings(next);
    setError(null);
    api.setSettings(next).then(
      () => setReduceMotion(next.reduce_motion),
      (failure: unknown) => setError(failure),
    );
  };

  const openFolder = (kind: "saves" | "logs") => {
    api.openFolder(kind).catch((failure: unknown) => setError(failure));
  };

  const fullscreen = settings?.fullscreen ?? false;
  const reduceMotion = settings?.reduce_motion ?? false;

  return (
    <Modal label="Settings" className="settings-dialog" onClose={onClose}>
      <h2 className="title">Settings</h2>
      <section className="settings-group">
        <span className="eyebrow">Display</span>
        <Setting label="Navigation position" sub="Where the main navigation sits">
          <Segmented
            size="sm"
            label="Navigation position"
            value={navigation}
            options={[
              { value: "left", label: "Left" },
              { value: "top", label: "Top" },
            ]}
            onChange={setNavigationPosition}
          />
        </Setting>
        <Setting label="Fullscreen" sub="F11">
          <Toggle checked={fullscreen} label="Fullscreen" onChange={(on) => change("fullscreen", on)}>
            {fullscreen ? "On" : "Off"}
          </Toggle>
        </Setting>
        <Setting label="UI scale" sub="Ctrl + = / − / 0">
          <ScaleControl />
        </Setting>
        <Setting label="Reduce motion" sub={reduceMotion ? "Animations skip to the end" : "Follows your system"}>
          <Toggle checked={reduceMotion} label="Reduce motion" onChange={(on) => change("reduce_motion", on)}>
            {reduceMotion ? "On" : "Off"}
          </Toggle>
        </Setting>
      </section>
      <section className="settings-group">
        <span className="eyebrow">Play</span>
        <Setting label="Game Day speed" sub="How plays are staged">
          <Segmented<GameDaySpeed>
            size="sm"
            label="Game Day speed"
            value={speed}
            options={[
              { value: "normal", label: "Normal" },
              { value: "fast", label: "Fast" },
              { value: "instant", label: "Instant" },
            ]}
            onChange={(next) => {
              setSpeed(next);
              writeGameDaySpeed(next);
            }}
          />
        </Setting>
        <Setting label="Hints" sub="A note the first time a phase opens">
          <Toggle
            checked={hints}
            label="Hints"
            onChange={(on) => {
              setHints(on);
              setHintsEnabled(on);
            }}
          >
            {hints ? "On" : "Off"}
          </Toggle>
        </Setting>
      </section>
      <section className="settings-group">
        <span className="eyebrow">Files</span>
        <div className="settings-files">
          <Button size="sm" onClick={() => openFolder("saves")}>
            <Icon name="history" size={13} />
            Open Saves Folder
          </Button>
          <Button size="sm" onClick={() => openFolder("logs")}>
            <Icon name="news" size={13} />
            Open Logs Folder
          </Button>
        </div>
      </section>
      <ErrorText error={error} />
      <div className="settings-foot faint">
        Hallowmark: College Baseball <span className="num">{version ?? ""}</span>
      </div>
    </Modal>
  );
}
