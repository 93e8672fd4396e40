import { useEffect, useState } from "react";
import { api, type Unlock } from "../api";
import { ErrorText, Skeleton } from "../feedback";
import { Icon } from "../../controls/Icon";
import { Modal } from "../../dialogs/Modal";

function unlockDate(seconds: number | null): string {
  return seconds === null ? "" : new Date(seconds * 1000).toLocaleDateString(undefined, { dateStyle: "medium" });
}

export function AchievementsDialog({ onClose }: { onClose: () => void }) {
  const [rows, setRows] = useState<Unlock[] | null>(null);
  const [error, setError] = useState<unknown>(null);

  useEffect(() => {
    let live = true;
    api.achievements().then(
      (list) => live && setRows(list),
      (failure: unknown) => live && setError(failure),
    );
    return () => {
      live = false;
    };
  }, []);

  const total = rows?.length ?? 0;
  const unlocked = rows?.filter((row) => row.unlocked !== null).length ?? 0;
  const percent = total === 0 ? 0 : (100 * unlocked) / total;

  return (
    <Modal label="Achievements" className="achievements-dialog" onClose={onClose}>
      <div className="achievements-head">
        <h2 className="title">Achievements</h2>
        {rows && (
          <span className="muted">
            <span className="num">{unlocked}</span> of <span className="num">{total}</span>
          </span>
        )}
      </div>
      {rows && (
        <div
          className="achievements-progress"
          role="meter"
          aria-label="Unlocked"
          aria-valuemin={0}
          aria-valuemax={total}
          aria-valuenow={unlocked}
        >
          <div style={{ width: `${percent}%` }} />
        </div>
      )}
      <ErrorText error={error} />
      {rows ? (
        <ul className="achievements">
          {rows.map((row) => (
            <li key={row.id} className={row.unlocked !== null ? "unlocked" : undefined}>
              <span className="achievement-icon">
                <Icon name={row.unlocked !== null ? "medal" : "check"} size={18} />
              </span>
              <span className="achievement-text">
                <b>{row.name}</b>
                <span className="muted">{row.description}</span>
              </span>
              <span className="faint">{unlockDate(row.unlocked)}</span>
            </li>
          ))}
        </ul>
      ) : (
        error === null && <Skeleton rows={6} />
      )}
    </Modal>
  );
}
