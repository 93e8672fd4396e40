import { createContext, useContext, type ReactNode } from "react";
import type { Id } from "./api";
import { SchoolMark } from "./school";

const ProgramOpener = createContext<(id: Id) => void>(() => {});

export function ProgramLinkProvider({ open, children }: { open: (id: Id) => void; children: ReactNode }) {
  return <ProgramOpener.Provider value={open}>{children}</ProgramOpener.Provider>;
}

/** A school's name that opens its program page. */
export function ProgramLink({ id, children, bare = false }: { id: Id; children: ReactNode; bare?: boolean }) {
  const open = useContext(ProgramOpener);
  return (
    <button
      type="button"
      className="player-link"
      onClick={(event) => {
        event.stopPropagation();
        open(id);
      }}
    >
      {!bare && <SchoolMark id={id} />}
      {children}
    </button>
  );
}
