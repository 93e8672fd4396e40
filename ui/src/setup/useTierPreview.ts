// The prestige tiers of the working universe while promotion is on. Asked
// again on every change of the universe; a reply overtaken by a newer change,
// or by promotion being switched off, is dropped.
import { useEffect, useState } from "react";
import { api } from "../frame/api";
import type { Universe } from "./universe";

export function useTierPreview(
  universe: Universe | null,
  on: boolean,
  source: unknown,
  onError: (error: unknown) => void,
): Universe | null {
  // Tiers are kept with the detail they were made from, so another universe
  // never shows the previous one's tiers while its own are on the way.
  const [tiers, setTiers] = useState<{ source: unknown; universe: Universe } | null>(null);

  useEffect(() => {
    if (!on || universe === null) {
      setTiers(null);
      return;
    }
    let current = true;
    api.tierUniverse<Universe>(universe).then(
      (reply) => {
        if (current) setTiers({ source, universe: reply });
      },
      (error: unknown) => {
        if (current) onError(error);
      },
    );
    return () => {
      current = false;
    };
    // onError is the screen's setter of its error line and never changes.
  }, [universe, on]);

  return tiers !== null && tiers.source === source ? tiers.universe : null;
}
