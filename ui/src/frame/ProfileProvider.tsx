// Player links: the provider that opens the profile dialog and feeds the
// hover cards from a per-version cache of `player_profile` requests.
import { createContext, useCallback, useContext, useEffect, useMemo, useRef, useState, type ComponentType, type ReactNode } from "react";
import { api, type Id } from "./api";
import { MiniProfileLink, type PlayerProfileData, type ProfileLoader } from "../controls/MiniProfile";

/** The player profile dialog, drawn by the profile screens. */
export type ProfileDialog = ComponentType<{ id: Id; version: number; onClose: () => void }>;

interface ProfileLinks {
  open: (id: Id) => void;
  load: ProfileLoader | null;
}

const ProfileContext = createContext<ProfileLinks>({ open: () => {}, load: null });

export function useOpenProfile(): (id: Id) => void {
  return useContext(ProfileContext).open;
}

export interface ProfileProviderProps {
  version: number;
  navigationKey: unknown;
  initialId?: Id | null;
  previews?: boolean;
  dialog?: ProfileDialog;
  children: ReactNode;
}

export function ProfileProvider({
  version,
  navigationKey,
  initialId = null,
  previews = true,
  dialog: Dialog,
  children,
}: ProfileProviderProps) {
  const [openId, setOpenId] = useState<Id | null>(initialId);
  const cache = useRef(new Map<Id, Promise<PlayerProfileData>>());
  const navigation = typeof navigationKey === "object" ? JSON.stringify(navigationKey) : navigationKey;
  const firstNavigation = useRef(true);

  useEffect(() => {
    if (firstNavigation.current) {
      firstNavigation.current = false;
      return;
    }
    setOpenId(null);
  }, [navigation]);

  // A new version means the save changed: every cached profile may be stale.
  const load = useMemo<ProfileLoader>(() => {
    const requests = new Map<Id, Promise<PlayerProfileData>>();
    cache.current = requests;
    return (id) => {
      let request = requests.get(id);
      if (!request) {
        request = api.playerProfile<PlayerProfileData>(id);
        requests.set(id, request);
        request.catch(() => {
          if (requests.get(id) === request) requests.delete(id);
        });
      }
      return request;
    };
  }, [version]);

  const open = useCallback((id: Id) => setOpenId(id), []);
  const value = useMemo<ProfileLinks>(
    () => ({ open, load: previews && openId === null ? load : null }),
    [open, load, previews, openId],
  );

  return (
    <ProfileContext.Provider value={value}>
      {children}
      {openId !== null && Dialog && <Dialog id={openId} version={version} onClose={() => setOpenId(null)} />}
    </ProfileContext.Provider>
  );
}

export function PlayerLink({ id, children }: { id: Id; children: ReactNode }) {
  const { open, load } = useContext(ProfileContext);
  return (
    <MiniProfileLink id={id} load={load} onOpen={() => open(id)}>
      {children}
    </MiniProfileLink>
  );
}
