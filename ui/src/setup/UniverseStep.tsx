// The universe library: the list of universes and its toolbar.
import { Button } from "../controls/Button";
import { ConfirmButton } from "../controls/ConfirmButton";
import { DataTable, type Column } from "../controls/DataTable";
import { Skeleton } from "../frame/feedback";
import { EM_DASH } from "../format/format";
import { Icon } from "../controls/Icon";
import type { UniverseSummary } from "./universe";

export interface UniverseStepProps {
  list: readonly UniverseSummary[] | null;
  selected: string;
  onSelect: (id: string) => void;
  onImport: () => void;
  onGuide: () => void;
  onShowFiles: () => void;
  onDelete: (row: UniverseSummary) => void;
}

const columns: ReadonlyArray<Column<UniverseSummary>> = [
  {
    key: "name",
    label: "Universe",
    main: true,
    sort: (row) => row.name,
    render: (row) => (
      <span className="cell-name">
        <b title={row.name}>{row.name}</b>
        {row.error !== null ? (
          <span className="bad" title={row.error}>
            {row.error}
          </span>
        ) : (
          <span>{row.builtin ? "Built-in" : "Your files"}</span>
        )}
      </span>
    ),
  },
  {
    key: "programs",
    label: "Schools",
    align: "right",
    sort: (row) => row.programs,
    render: (row) => <span className="num">{row.error !== null ? EM_DASH : row.programs}</span>,
  },
  {
    key: "conferences",
    label: "Conferences",
    align: "right",
    sort: (row) => row.conferences,
    render: (row) => <span className="num">{row.error !== null ? EM_DASH : row.conferences}</span>,
  },
];

export function UniverseStep({ list, selected, onSelect, onImport, onGuide, onShowFiles, onDelete }: UniverseStepProps) {
  const row = list?.find((r) => r.id === selected);
  return (
    <>
      <div className="toolbar">
        <Button size="sm" onClick={onImport}>
          <Icon name="forward" /> Import
        </Button>
        <Button size="sm" onClick={onGuide}>
          Build Your Own
        </Button>
        <Button size="sm" variant="quiet" onClick={onShowFiles}>
          Show Files
        </Button>
        {row && !row.builtin && (
          <ConfirmButton
            size="sm"
            variant="quiet"
            confirmVariant="danger"
            confirm={`Delete ${row.name}`}
            onConfirm={() => onDelete(row)}
          >
            <Icon name="trash" /> Delete
          </ConfirmButton>
        )}
        {list && <span className="toolbar-end muted">{list.length} universes</span>}
      </div>
      {list ? (
        <DataTable
          className="setup-universes"
          columns={columns}
          rows={list}
          rowKey={(r) => r.id}
          selectedKey={selected}
          onSelect={(r) => onSelect(r.id)}
        />
      ) : (
        <Skeleton rows={3} />
      )}
    </>
  );
}
