import { createContext, useContext, type ReactNode } from "react";
import type { Id } from "./api";

type ConferenceTarget = Id | string;

const ConferenceOpener = createContext<((target: ConferenceTarget) => void) | null>(null);

export function ConferenceLinkProvider({
  open,
  children,
}: {
  open: (target: ConferenceTarget) => void;
  children: ReactNode;
}) {
  return <ConferenceOpener.Provider value={open}>{children}</ConferenceOpener.Provider>;
}

/** A conference's name that opens its page, or plain text with no opener in reach. */
export function ConferenceLink({
  conference,
  conferenceId,
  children,
}: {
  conference: string;
  conferenceId?: Id | null;
  children?: ReactNode;
}) {
  const open = useContext(ConferenceOpener);
  const target: ConferenceTarget = conferenceId ?? conference;
  const hasChildren = children !== undefined && children !== null && children !== false;
  if (!open || target === "") return <>{hasChildren ? children : conference}</>;
  return (
    <button
      type="button"
      className="player-link"
      title={conference ? `View ${conference} conference` : "View conference"}
      onClick={(event) => {
        event.stopPropagation();
        open(target);
      }}
    >
      {hasChildren ? children : conference || "Conference page"}
    </button>
  );
}
