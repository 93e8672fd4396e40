// The dialog in which the coach picks a finished career of his school for his mountain.
import { useMemo, useState } from "react";
import { api, type Id } from "../../frame/api";
import { Button } from "../../controls/Button";
import { DataTable, type Column } from "../../controls/DataTable";
import { Empty, ErrorText, Skeleton } from "../../frame/feedback";
import { Modal } from "../../dialogs/Modal";
import { PositionTag } from "../../controls/Rating";
import { SearchInput } from "../../controls/SearchInput";
import { useLoad } from "../../frame/useLoad";
import type { RushmoreFace } from "./rushmoreTypes";
import { legacyNumber, SCHOOL_LEGACY_TIP, summaryLine, warText, yearsText } from "./rushmoreText";

/** Candidates not on the mountain whose name holds the search text. */
export function eligibleCandidates(
  candidates: readonly RushmoreFace[],
  faces: readonly RushmoreFace[],
  search: string,
): RushmoreFace[] {
  const onMountain = new Set(faces.map((f) => f.player_id));
  const needle = search.trim().toLowerCase();
  return candidates.filter((c) => !onMountain.has(c.player_id) && c.name.toLowerCase().includes(needle));
}

export function FacePicker({
  faces,
  replacing,
  onPick,
  onClose,
}: {
  faces: readonly RushmoreFace[];
  replacing: RushmoreFace | null;
  /** Carves the player; a rejection is shown here and the dialog stays open. */
  onPick: (player: RushmoreFace) => Promise<void>;
  onClose: () => void;
}) {
  const candidates = useLoad(() => api.rushmoreCandidates<RushmoreFace[]>(), "candidates");
  const [search, setSearch] = useState("");
  const [busy, setBusy] = useState<Id | null>(null);
  const [error, setError] = useState<unknown>(null);

  const rows = useMemo(
    () => (candidates.data ? eligibleCandidates(candidates.data, faces, search) : []),
    [candidates.data, faces, search],
  );

  const carve = async (player: RushmoreFace) => {
    setBusy(player.player_id);
    setError(null);
    try {
      await onPick(player);
    } catch (failure) {
      setError(failure ?? "failed");
      setBusy(null);
    }
  };

  const columns: Column<RushmoreFace>[] = [
    {
      key: "name",
      label: "Player",
      sort: (r) => r.name,
      render: (r) => (
        <span className="rushmore-player">
          <b>{r.name}</b>
          <span className="faint">{summaryLine(r)}</span>
        </span>
      ),
    },
    { key: "pos", label: "Pos", width: 52, render: (r) => <PositionTag position={r.position} /> },
    { key: "years", label: "Years", width: 76, sort: (r) => r.first, render: (r) => <span className="muted num">{yearsText(r)}</span> },
    { key: "war", label: "WAR", width: 60, align: "right", sort: (r) => r.war, render: (r) => <span className="num">{warText(r)}</span> },
    {
      key: "score",
      label: "Legacy",
      title: SCHOOL_LEGACY_TIP,
      width: 64,
      align: "right",
      sort: legacyNumber,
      render: (r) => <span className="num">{legacyNumber(r)}</span>,
    },
    {
      key: "go",
      label: "",
      width: 84,
      render: (r) => (
        <Button
          variant="primary"
          size="sm"
          busy={busy === r.player_id}
          disabled={busy !== null}
          onClick={() => void carve(r)}
        >
          Carve
        </Button>
      ),
    },
  ];

  return (
    <Modal label="Pick a face" className="rushmore-picker" onClose={onClose}>
      <h2 className="title">{replacing ? `Replace ${replacing.name}` : "Pick a Face"}</h2>
      <div className="toolbar">
        <SearchInput value={search} onChange={setSearch} placeholder="Player" width={220} />
        {candidates.data && (
          <span className="muted">
            <span className="num">{rows.length}</span> eligible
          </span>
        )}
      </div>
      <ErrorText error={error ?? candidates.error} />
      {candidates.data ? (
        rows.length === 0 ? (
          <Empty title="No finished careers here yet" />
        ) : (
          <DataTable compact columns={columns} rows={rows} rowKey={(r) => r.player_id} />
        )
      ) : (
        candidates.error === null && <Skeleton rows={6} />
      )}
    </Modal>
  );
}
