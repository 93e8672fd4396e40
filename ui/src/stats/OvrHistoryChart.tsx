// A player's overall rating season by season, for the player detail panels; nothing
// until two seasons are known.
import { useEffect, useState } from "react";
import { api, type Id } from "../frame/api";
import { OverallBars } from "../charts";
import { useContainerWidth } from "../charts/useContainerWidth";
import { Section } from "../frame/layout";

export interface OvrPoint {
  year: number;
  ovr: number;
}

export function OvrHistoryChart({ playerId, version }: { playerId: Id; version?: number }) {
  // The points are kept with the player they belong to, so another player's never show.
  const [slot, setSlot] = useState<{ id: Id; points: OvrPoint[] } | null>(null);
  useEffect(() => {
    let current = true;
    api.playerHistory<OvrPoint[]>(playerId).then(
      (points) => current && setSlot({ id: playerId, points }),
      () => current && setSlot({ id: playerId, points: [] }),
    );
    return () => {
      current = false;
    };
  }, [playerId, version]);
  // The bars fill the panel once it is measured.
  const [ref, width] = useContainerWidth<HTMLDivElement>();
  const points = slot?.id === playerId ? slot.points : [];
  if (points.length < 2) return null;
  return (
    <Section label="OVR by season">
      <div ref={ref} className="ovr-history">
        <OverallBars width={width ?? undefined} points={points.map((p) => ({ label: String(p.year), value: p.ovr }))} />
      </div>
    </Section>
  );
}
