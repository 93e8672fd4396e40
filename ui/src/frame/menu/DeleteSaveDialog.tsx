import { Button } from "../../controls/Button";
import { ErrorText } from "../feedback";
import { Modal } from "../../dialogs/Modal";
import type { SaveRow } from "./types";

export function DeleteSaveDialog({
  save,
  deleting,
  error,
  onCancel,
  onDelete,
}: {
  save: SaveRow;
  deleting: boolean;
  error: unknown;
  onCancel: () => void;
  onDelete: () => void;
}) {
  // While the deletion runs, neither Escape nor the backdrop closes the dialog.
  const close = () => {
    if (!deleting) onCancel();
  };
  return (
    <Modal label="Delete save" className="menu-dialog" onClose={close}>
      <h2 className="title">Delete “{save.name}”?</h2>
      <p className="muted">This will permanently delete this save and all its progress. This cannot be undone.</p>
      <ErrorText error={error} />
      <div className="save-delete-actions">
        <Button disabled={deleting} onClick={close}>
          Cancel
        </Button>
        <Button variant="danger" busy={deleting} onClick={onDelete}>
          Delete save
        </Button>
      </div>
    </Modal>
  );
}
