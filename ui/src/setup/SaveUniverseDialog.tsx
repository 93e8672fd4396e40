import { useState, type FormEvent } from "react";
import { Button } from "../controls/Button";
import { ErrorText } from "../frame/feedback";
import { Field } from "../controls/Field";
import { Modal } from "../dialogs/Modal";
import { useInitialFocus } from "./useInitialFocus";

export interface SaveUniverseDialogProps {
  initialName: string;
  /** Resolves when saved; a rejection's text is shown in the dialog. */
  onSave: (name: string) => Promise<void>;
  onClose: () => void;
}

export function SaveUniverseDialog({ initialName, onSave, onClose }: SaveUniverseDialogProps) {
  const nameRef = useInitialFocus<HTMLInputElement>();
  const [name, setName] = useState(initialName);
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState<unknown>(null);
  const trimmed = name.trim();

  const submit = async (event: FormEvent) => {
    event.preventDefault();
    if (trimmed === "" || busy) return;
    setBusy(true);
    setError(null);
    try {
      await onSave(trimmed);
    } catch (failure) {
      setError(failure);
      setBusy(false);
    }
  };

  return (
    <Modal label="Save universe" className="setup-modal" onClose={onClose}>
      <form className="import-dialog" onSubmit={submit}>
        <h2 className="title">Save as Universe</h2>
        <Field label="Name">
          <input ref={nameRef} className="input" value={name} onChange={(event) => setName(event.target.value)} />
        </Field>
        <ErrorText error={error} />
        <div className="dialog-actions">
          <Button variant="quiet" onClick={onClose}>
            Cancel
          </Button>
          <Button variant="primary" type="submit" disabled={trimmed === ""} busy={busy}>
            Save
          </Button>
        </div>
      </form>
    </Modal>
  );
}
