import { createContext, useContext, type ReactNode } from "react";
import type { Id } from "./api";
import { SchoolMark, SchoolName } from "./school";

/** Opens a program's page; `canOpen` says whether that page exists for the id. */
interface ProgramOpener {
  open: (id: Id) => void;
  canOpen: (id: Id) => boolean;
}

const Opener = createContext<ProgramOpener | null>(null);

export function ProgramLinkProvider({
  open,
  canOpen,
  children,
}: {
  open: (id: Id) => void;
  canOpen: (id: Id) => boolean;
  children: ReactNode;
}) {
  return <Opener.Provider value={{ open, canOpen }}>{children}</Opener.Provider>;
}

/** A school's name that opens its program page, or plain text while there is no page to open. */
export function ProgramLink({ id, children, bare = false }: { id: Id; children: ReactNode; bare?: boolean }) {
  const opener = useContext(Opener);
  if (!opener || !opener.canOpen(id)) return bare ? <>{children}</> : <SchoolName id={id}>{children}</SchoolName>;
  return (
    <button
      type="button"
      className="player-link"
      onClick={(event) => {
        event.stopPropagation();
        opener.open(id);
      }}
    >
      {!bare && <SchoolMark id={id} />}
      {children}
    </button>
  );
}
