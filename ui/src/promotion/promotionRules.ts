// The reply of `promotions` and what the Promotion & Relegation screen reads from it.
import type { Id } from "../frame/api";

export interface PromotionRow {
  program_id: Id;
  school: string;
  conf_w: number;
  conf_l: number;
  conf_rank: number;
  rpi_rank: number | null;
  to: string;
}

export interface PromotionTier {
  conference_id: Id;
  abbrev: string;
  name: string;
  tier: number;
  promoted: PromotionRow[];
  relegated: PromotionRow[];
}

export interface PromotionsView {
  moving: number;
  home: Id | null;
  tiers: PromotionTier[];
}

export type OwnMove =
  | { kind: "promoted"; row: PromotionRow }
  | { kind: "relegated"; row: PromotionRow }
  | { kind: "staying" };

export interface OwnPlace {
  tier: PromotionTier;
  move: OwnMove;
}

/** The user's tier when it has moves this year, and whether he goes up, down or stays. */
export function ownPlace(view: PromotionsView, programId: Id): OwnPlace | null {
  const tier = view.home === null ? undefined : view.tiers.find((t) => t.conference_id === view.home);
  if (!tier) return null;
  const up = tier.promoted.find((r) => r.program_id === programId);
  if (up) return { tier, move: { kind: "promoted", row: up } };
  const down = tier.relegated.find((r) => r.program_id === programId);
  if (down) return { tier, move: { kind: "relegated", row: down } };
  return { tier, move: { kind: "staying" } };
}

export function moveCount(view: PromotionsView): number {
  return view.tiers.reduce((sum, t) => sum + t.promoted.length + t.relegated.length, 0);
}

export function heroHeading(place: OwnPlace): string {
  switch (place.move.kind) {
    case "promoted":
      return `Promoted to ${place.move.row.to}`;
    case "relegated":
      return `Relegated to ${place.move.row.to}`;
    case "staying":
      return `Staying in ${place.tier.abbrev}`;
  }
}
