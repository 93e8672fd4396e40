import { useRef, useState, type FormEvent } from "react";
import { api, type UniverseFile } from "../frame/api";
import { Button } from "../controls/Button";
import { ErrorText } from "../frame/feedback";
import { Field } from "../controls/Field";
import { Modal } from "../dialogs/Modal";
import { useInitialFocus } from "./useInitialFocus";
import type { UniverseSummary } from "./universe";

export interface ImportDialogProps {
  onImported: (summary: UniverseSummary) => void;
  onClose: () => void;
}

export function ImportDialog({ onImported, onClose }: ImportDialogProps) {
  const nameRef = useInitialFocus<HTMLInputElement>();
  const [name, setName] = useState("");
  const [files, setFiles] = useState<UniverseFile[]>([]);
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState<unknown>(null);
  const picker = useRef<HTMLInputElement>(null);
  const trimmed = name.trim();
  const ready = trimmed !== "" && files.length > 0;

  const pick = async (list: FileList | null) => {
    const picked = Array.from(list ?? []);
    try {
      const read = await Promise.all(picked.map(async (file) => ({ name: file.name, text: await file.text() })));
      setFiles(read);
      setError(null);
    } catch (failure) {
      setError(failure instanceof Error ? failure.message : failure);
    }
  };

  const submit = async (event: FormEvent) => {
    event.preventDefault();
    if (!ready || busy) return;
    setBusy(true);
    setError(null);
    try {
      onImported(await api.importUniverse<UniverseSummary>(trimmed, files));
    } catch (failure) {
      setError(failure);
      setBusy(false);
    }
  };

  return (
    <Modal label="Import universe" className="setup-modal" onClose={onClose}>
      <form className="import-dialog" onSubmit={submit}>
        <h2 className="title">Import Universe</h2>
        <Field label="Name">
          <input ref={nameRef} className="input" value={name} onChange={(event) => setName(event.target.value)} />
        </Field>
        <div className="import-section">
          <span className="eyebrow">Files</span>
          <input
            ref={picker}
            type="file"
            hidden
            multiple
            accept=".csv,.json,text/csv,application/json"
            data-testid="universe-files"
            onChange={(event) => {
              void pick(event.target.files);
              event.target.value = "";
            }}
          />
          <Button size="sm" onClick={() => picker.current?.click()}>
            Choose Universe Files
          </Button>
          {files.length > 0 && (
            <ul className="import-files">
              {files.map((file, index) => (
                <li key={index}>{file.name}</li>
              ))}
            </ul>
          )}
        </div>
        <p className="import-columns">
          <code>programs.csv</code>: conference, school, nickname, city, state, lat, lon; optional prestige, primary,
          secondary.
          <br />
          <code>conferences.csv</code> (optional): abbrev, name.
          <br />
          <code>universe.json</code> (optional): postseason and award names. Omitted names use generic defaults.
        </p>
        <ErrorText error={error} />
        <div className="dialog-actions">
          <Button variant="quiet" onClick={onClose}>
            Cancel
          </Button>
          <Button variant="primary" type="submit" disabled={!ready} busy={busy}>
            Import
          </Button>
        </div>
      </form>
    </Modal>
  );
}
