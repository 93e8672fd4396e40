// Coach links and the coach profile dialog they open: one provider around the
// season shell holds the open coach; moving to another page closes it.
import { createContext, useCallback, useContext, useEffect, useRef, useState, type ReactNode } from "react";
import { api, type Id } from "../frame/api";
import { Empty, LoadState } from "../frame/feedback";
import { Modal } from "../dialogs/Modal";
import { renameTerms } from "../format/naming";
import { ProgramLink } from "../frame/ProgramLink";
import { StatTile, Tiles } from "../controls/Tiles";
import { formatPct, finishLabel } from "./careerLabels";
import type { CoachHistoryReply, HistorySeason } from "./careerTypes";
import { StopsTable } from "./StopsTable";
import { DataTable, type Column } from "../controls/DataTable";
import { useLoad } from "../frame/useLoad";

const OpenCoach = createContext<((id: Id) => void) | null>(null);

/** A coach's name that opens his profile; plain text with no provider in reach. */
export function CoachLink({ id, children }: { id: Id; children: ReactNode }) {
  const open = useContext(OpenCoach);
  if (!open) return <>{children}</>;
  return (
    <button
      type="button"
      className="player-link"
      onClick={(event) => {
        event.stopPropagation();
        open(id);
      }}
    >
      {children}
    </button>
  );
}

export function CoachProfileProvider({
  navigationKey,
  version,
  children,
}: {
  navigationKey: string;
  version: number;
  children: ReactNode;
}) {
  const [openId, setOpenId] = useState<Id | null>(null);
  const first = useRef(true);
  useEffect(() => {
    if (first.current) {
      first.current = false;
      return;
    }
    setOpenId(null);
  }, [navigationKey]);
  const open = useCallback((id: Id) => setOpenId(id), []);
  return (
    <OpenCoach.Provider value={open}>
      {children}
      {openId !== null && <CoachProfileDialog id={openId} version={version} onClose={() => setOpenId(null)} />}
    </OpenCoach.Provider>
  );
}

export function FinishCell({ finish }: { finish: HistorySeason["finish"] }) {
  if (finish === "none") return <span className="faint">Missed field</span>;
  return <span className={finish === "champion" ? "good" : undefined}>{finishLabel(finish)}</span>;
}

const seasonColumns: ReadonlyArray<Column<HistorySeason>> = [
  { key: "year", label: "Year", render: (s) => s.year },
  { key: "school", label: "School", main: true, floor: 14, render: (s) => <ProgramLink id={s.program_id}>{s.school}</ProgramLink> },
  { key: "wl", label: "W-L", align: "right", render: (s) => `${s.w}-${s.l}` },
  { key: "rpi", label: "RPI", align: "right", render: (s) => s.rpi ?? "—" },
  { key: "finish", label: "Finish", render: (s) => <FinishCell finish={s.finish} /> },
  { key: "fired", label: "", render: (s) => (s.fired ? <span className="bad">Fired</span> : null) },
];

function honorName(conference: string | null): string {
  return renameTerms(`${conference ?? "National"} Coach of the Year`);
}

function ProfileBody({ h }: { h: CoachHistoryReply }) {
  const w = h.stops.reduce((n, s) => n + s.w, 0);
  const l = h.stops.reduce((n, s) => n + s.l, 0);
  const sum = (key: "tournaments" | "omaha" | "titles") => h.stops.reduce((n, s) => n + s[key], 0);
  const titles = sum("titles");
  const seasons = [...h.seasons].sort((a, b) => b.year - a.year);
  return (
    <>
      <header className="coach-profile-head">
        <span className="eyebrow">Coach</span>
        <h2 className="display">{h.name}</h2>
        <p>
          {h.retired ? "Retired" : h.program_id === null ? "Unemployed" : <ProgramLink id={h.program_id}>{h.school}</ProgramLink>}
          {h.yours && " · You"}
        </p>
      </header>
      <Tiles columns={4} dense>
        <StatTile label="Record" value={`${w}-${l}`} sub={formatPct(w, l)} numeric />
        <StatTile label={renameTerms("NCAA Tournaments")} value={sum("tournaments")} numeric />
        <StatTile label={renameTerms("Omaha")} value={sum("omaha")} numeric />
        <StatTile label="Titles" value={<span className={titles > 0 ? "school-ink" : undefined}>{titles}</span>} numeric />
      </Tiles>
      {h.seasons.length === 0 ? (
        <Empty title="No completed seasons" />
      ) : (
        <>
          <div className="section-head">
            <span className="eyebrow">Stops</span>
            <span className="count">{h.stops.length}</span>
          </div>
          <StopsTable stops={h.stops} />
          <div className="section-head">
            <span className="eyebrow">Seasons</span>
            <span className="count">{h.seasons.length}</span>
          </div>
          <DataTable compact columns={seasonColumns} rows={seasons} rowKey={(s) => `${s.year}:${s.program_id}`} />
        </>
      )}
      {h.honors.length > 0 && (
        <>
          <div className="section-head">
            <span className="eyebrow">Honors</span>
            <span className="count">{h.honors.length}</span>
          </div>
          <ul className="coach-honors">
            {h.honors.map((o) => (
              <li key={`${o.year}:${o.conference ?? ""}`}>
                <span className="num">{o.year}</span> {honorName(o.conference)}{" "}
                <ProgramLink id={o.program_id}>{o.school}</ProgramLink>
              </li>
            ))}
          </ul>
        </>
      )}
    </>
  );
}

export function CoachProfileDialog({ id, version, onClose }: { id: Id; version: number; onClose: () => void }) {
  const history = useLoad(() => api.coachHistory<CoachHistoryReply>(id), [id, version]);
  const h = history.data;
  return (
    <Modal label={h ? h.name : "Coach"} onClose={onClose} className="profile coach-profile">
      {h ? <ProfileBody h={h} /> : <LoadState error={history.error} retry={history.retry} />}
    </Modal>
  );
}
