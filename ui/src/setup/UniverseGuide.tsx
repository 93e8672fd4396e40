import { useState } from "react";
import { api } from "../frame/api";
import { Button } from "../controls/Button";
import { ErrorText } from "../frame/feedback";
import { Icon } from "../controls/Icon";
import { Modal } from "../dialogs/Modal";
import { guidePrompt } from "./guidePrompt";
import type { UniverseSummary } from "./universe";

export interface UniverseGuideProps {
  onAdded: (summary: UniverseSummary) => void;
  onImport: () => void;
  onClose: () => void;
}

const columns: ReadonlyArray<readonly [string, string]> = [
  ["conference", "Conference abbreviation from conferences.csv"],
  ["school", "Unique"],
  ["nickname", "Team name"],
  ["city, state", "Campus town"],
  ["lat, lon", "Campus location in degrees. Drives travel and recruiting"],
  ["prestige", "0–99. Optional, default 40"],
  ["primary, secondary", "Colors as #rrggbb. Optional"],
];

const rules = [
  "8 to 512 schools, each with a unique name.",
  "At least 4 schools per conference. 8 to 14 plays best.",
  "Conference abbreviations up to 10 characters.",
  "US locations. Recruits come from US hometowns.",
  "A universe that won't load shows its first problem in the list, with the file and line.",
];

export function UniverseGuide({ onAdded, onImport, onClose }: UniverseGuideProps) {
  const [busy, setBusy] = useState(false);
  const [copied, setCopied] = useState(false);
  const [error, setError] = useState<unknown>(null);

  const addSample = async () => {
    setBusy(true);
    setError(null);
    try {
      const summary = await api.addSampleUniverse<UniverseSummary>();
      onAdded(summary);
      await api.showUniverseFiles(summary.id);
    } catch (failure) {
      setError(failure);
    } finally {
      setBusy(false);
    }
  };

  const copy = async () => {
    setError(null);
    try {
      await navigator.clipboard.writeText(guidePrompt);
      setCopied(true);
    } catch (failure) {
      setCopied(false);
      setError(failure instanceof Error ? failure.message : failure);
    }
  };

  return (
    <Modal label="Build a universe" className="setup-modal" onClose={onClose}>
      <div className="universe-guide">
        <div>
          <span className="eyebrow">Universe</span>
          <h2 className="title">Build Your Own</h2>
        </div>
        <ol className="guide-steps">
          <li>
            <b>Start from the sample.</b>
            <p>Sample League: 24 schools in 3 conferences. It goes in your library and its folder opens.</p>
            <Button size="sm" busy={busy} onClick={() => void addSample()}>
              Add Sample League
            </Button>
          </li>
          <li>
            <b>Make it yours.</b>
            <p>
              Open <code>programs.csv</code> in Excel, Google Sheets, or Numbers. One row per school; keep the header
              row. Rename conferences in <code>conferences.csv</code>, the postseason and awards in{" "}
              <code>universe.json</code>. Save as CSV UTF-8.
            </p>
          </li>
          <li>
            <b>Load it.</b>
            <p>
              Changes in the sample's folder load when you return to this screen. Files saved anywhere else: Import and
              pick all three.
            </p>
            <Button size="sm" onClick={onImport}>
              <Icon name="forward" /> Import
            </Button>
          </li>
        </ol>
        <ErrorText error={error} />
        <section className="section">
          <span className="eyebrow">programs.csv</span>
          <dl className="guide-columns">
            {columns.map(([name, note]) => (
              <div key={name}>
                <dt>
                  <code>{name}</code>
                </dt>
                <dd>{note}</dd>
              </div>
            ))}
          </dl>
        </section>
        <section className="section">
          <span className="eyebrow">Rules</span>
          <ul className="guide-rules">
            {rules.map((rule) => (
              <li key={rule}>{rule}</li>
            ))}
          </ul>
        </section>
        <Button size="sm" variant="quiet" className="guide-ai" onClick={() => void copy()}>
          {copied ? (
            <>
              <Icon name="check" /> Copied
            </>
          ) : (
            <>
              <Icon name="news" /> Copy AI Helper Prompt
            </>
          )}
        </Button>
      </div>
    </Modal>
  );
}
