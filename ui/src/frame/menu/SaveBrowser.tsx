// The list of every save beside the preview of the selected one.
import { Fragment } from "react";
import { Button } from "../../controls/Button";
import { ErrorText } from "../feedback";
import { Icon } from "../../controls/Icon";
import { phaseLabel } from "../shell/phases";
import { longDateTime, relativeDay } from "./relativeDay";
import { isPlayable, type SaveRow } from "./types";

export interface SaveBrowserProps {
  saves: readonly SaveRow[];
  selected: SaveRow | null;
  opening: string | null;
  locked: boolean;
  /** Why the selected save failed to load, shown beside its Load button. */
  loadError: unknown;
  onSelect: (save: SaveRow) => void;
  onLoad: (save: SaveRow) => void;
  onDelete: (save: SaveRow) => void;
}

function facts(save: SaveRow): Array<readonly [string, string]> {
  const lastPlayed = ["Last played", longDateTime(save.last_played)] as const;
  if (!isPlayable(save)) return [["Damaged", save.damaged ?? "unreadable"], lastPlayed];
  const school = save.school ? `${save.school} ${save.nickname ?? ""}`.trim() : "Not chosen yet";
  const out: Array<readonly [string, string]> = [["School", school]];
  if (save.conference) out.push(["Conference", save.conference]);
  if (save.universe) out.push(["Universe", save.universe]);
  out.push(["Season", String(save.year)], ["Current phase", phaseLabel(save.phase)], lastPlayed);
  return out;
}

function SavePreview({
  save,
  opening,
  locked,
  loadError,
  onLoad,
  onDelete,
}: {
  save: SaveRow;
  opening: boolean;
  locked: boolean;
  loadError: unknown;
  onLoad: () => void;
  onDelete: () => void;
}) {
  return (
    <aside className="save-preview" aria-label={`${save.name} preview`}>
      <span className="eyebrow">Save preview</span>
      <h2 className="title">{save.name}</h2>
      <dl>
        {facts(save).map(([term, value]) => (
          <Fragment key={term}>
            <dt>{term}</dt>
            <dd>{value}</dd>
          </Fragment>
        ))}
      </dl>
      <div className="save-preview-actions">
        {isPlayable(save) && (
          <Button variant="primary" busy={opening} disabled={locked} onClick={onLoad}>
            Load game
          </Button>
        )}
        <Button variant="quiet" disabled={locked} onClick={onDelete}>
          <Icon name="trash" /> Delete save
        </Button>
      </div>
      <ErrorText error={loadError} />
    </aside>
  );
}

function SaveLine({ save }: { save: SaveRow }) {
  if (!isPlayable(save)) {
    return (
      <span className="save-name">
        <b>{save.name}</b>
        <span className="muted save-damaged" title={save.damaged}>
          <span className="bad">Damaged</span> · {save.damaged ?? "unreadable"}
        </span>
      </span>
    );
  }
  return (
    <span className="save-name">
      <b>{save.name}</b>
      <span className="muted">
        {save.year} · {phaseLabel(save.phase)}
      </span>
    </span>
  );
}

export function SaveBrowser({
  saves,
  selected,
  opening,
  locked,
  loadError,
  onSelect,
  onLoad,
  onDelete,
}: SaveBrowserProps) {
  return (
    <div className="save-browser">
      <ul className="save-list">
        {saves.map((save) => {
          const isSelected = selected?.id === save.id;
          return (
            <li key={save.id} className={isSelected ? "selected" : undefined}>
              <button type="button" aria-pressed={isSelected} disabled={locked} onClick={() => onSelect(save)}>
                <SaveLine save={save} />
                <span className="faint">{relativeDay(save.last_played)}</span>
                <Icon name="right" />
              </button>
            </li>
          );
        })}
      </ul>
      {selected && (
        <SavePreview
          save={selected}
          opening={opening === selected.id}
          locked={locked}
          loadError={loadError}
          onLoad={() => onLoad(selected)}
          onDelete={() => onDelete(selected)}
        />
      )}
    </div>
  );
}
