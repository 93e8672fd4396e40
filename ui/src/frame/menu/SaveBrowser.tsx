// The list of every save beside the preview of the selected one.
import { Fragment } from "react";
import { Button } from "../Button";
import { Icon } from "../Icon";
import { phaseLabel } from "../shell/phases";
import { longDateTime, relativeDay } from "./relativeDay";
import type { SaveRow } from "./types";

export interface SaveBrowserProps {
  saves: readonly SaveRow[];
  selected: SaveRow | null;
  opening: string | null;
  locked: boolean;
  onSelect: (save: SaveRow) => void;
  onLoad: (save: SaveRow) => void;
  onDelete: (save: SaveRow) => void;
}

function SavePreview({
  save,
  opening,
  locked,
  onLoad,
  onDelete,
}: {
  save: SaveRow;
  opening: boolean;
  locked: boolean;
  onLoad: () => void;
  onDelete: () => void;
}) {
  const school = save.school ? `${save.school} ${save.nickname ?? ""}`.trim() : "Not chosen yet";
  const facts: Array<readonly [string, string]> = [["School", school]];
  if (save.conference) facts.push(["Conference", save.conference]);
  if (save.universe) facts.push(["Universe", save.universe]);
  facts.push(["Season", String(save.year)], ["Current phase", phaseLabel(save.phase)], [
    "Last played",
    longDateTime(save.last_played),
  ]);
  return (
    <aside className="save-preview" aria-label={`${save.name} preview`}>
      <span className="eyebrow">Save preview</span>
      <h2 className="title">{save.name}</h2>
      <dl>
        {facts.map(([term, value]) => (
          <Fragment key={term}>
            <dt>{term}</dt>
            <dd>{value}</dd>
          </Fragment>
        ))}
      </dl>
      <div className="save-preview-actions">
        <Button variant="primary" busy={opening} disabled={locked} onClick={onLoad}>
          Load game
        </Button>
        <Button variant="quiet" disabled={locked} onClick={onDelete}>
          <Icon name="trash" /> Delete save
        </Button>
      </div>
    </aside>
  );
}

export function SaveBrowser({ saves, selected, opening, locked, onSelect, onLoad, onDelete }: SaveBrowserProps) {
  return (
    <div className="save-browser">
      <ul className="save-list">
        {saves.map((save) => {
          const isSelected = selected?.id === save.id;
          return (
            <li key={save.id} className={isSelected ? "selected" : undefined}>
              <button type="button" aria-pressed={isSelected} disabled={locked} onClick={() => onSelect(save)}>
                <span className="save-name">
                  <b>{save.name}</b>
                  <span className="muted">
                    {save.year} · {phaseLabel(save.phase)}
                  </span>
                </span>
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
          onLoad={() => onLoad(selected)}
          onDelete={() => onDelete(selected)}
        />
      )}
    </div>
  );
}
