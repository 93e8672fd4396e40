// The words of the facilities table: what a facility does now, what its next
// level would bring, and its condition.
import { formatMoney, formatSigned } from "../format/format";
import type { BooksRow, FacilityEffect, FacilityKind, FacilityView } from "./budgetView";

export const kindTips: Readonly<Record<FacilityKind, string>> = {
  stadium: "Seats. Crowds beyond them are turned away. Hosting a regional takes level 2, a super regional level 3.",
  clubhouse: "Recruit interest +3 a level.",
  indoor: "Hitters' growth. Level 2 is standard; each level is 8%.",
  dev_center: "Pitchers' growth. Level 2 is standard; each level is 8%.",
  field: "+$1.25 a ticket a level. Hosting takes level 2.",
};

const count = (n: number) => n.toLocaleString("en-US");

/** What an effect does, or null when it has none. */
export function effectText(kind: FacilityKind, effect: FacilityEffect): string | null {
  if (effect.growth !== null) {
    const pct = Math.round((effect.growth - 1) * 100);
    const change = pct === 0 ? "standard" : `${formatSigned(pct)}%`;
    return `${kind === "indoor" ? "Hitters" : "Pitchers"} ${change} growth`;
  }
  if (effect.appeal !== null) return `+${effect.appeal} with every recruit`;
  if (effect.ticket !== null) return `+$${effect.ticket.toFixed(2)} a ticket`;
  return null;
}

/** The bold line of "Now": seats, else the effect while it has one, else a dash. */
export function nowText(f: FacilityView): string {
  if (f.capacity !== null) return `${count(f.capacity)} seats`;
  const text = effectText(f.kind, f.effect);
  if (text !== null && (f.level > 0 || f.effect.growth !== null)) return text;
  return "\u2014";
}

export interface Note {
  text: string;
  bad?: boolean;
}

/** The notes under "Now": crowds, earnings, payback and the coming loss of a level. */
export function nowNotes(f: FacilityView, current: BooksRow | null): Note[] {
  const notes: Note[] = [];
  if (f.kind === "stadium" && current && current.home_games > 0) {
    notes.push({ text: `${count(current.fans)} a game` });
    const turned = current.demand - current.fans;
    if (turned > 0) notes.push({ text: `${count(turned)} turned away` });
  }
  if (f.earned !== null && f.earned > 0) notes.push({ text: `${formatMoney(f.earned)} last season` });
  if (f.payback) {
    notes.push({
      text:
        f.payback.paid_year !== null
          ? `Paid back ${f.payback.paid_year}`
          : `${formatMoney(Math.max(f.payback.returned, 0))} of ${formatMoney(f.payback.cost)} back`,
    });
  }
  if (f.decay_year !== null) notes.push({ text: `Level ${f.level - 1} in ${f.decay_year}`, bad: true });
  return notes;
}

function payback(seasons: number | null): string {
  return seasons === null ? "" : ` · pays back in ${seasons} season${seasons === 1 ? "" : "s"}`;
}

/** What the next level would bring; its seats when nothing else is said. */
export function nextText(f: FacilityView): string {
  const next = f.next;
  if (!next) return "";
  let text = "";
  if (f.kind === "stadium") {
    if (next.new_fans !== null) {
      text =
        next.new_fans <= 0
          ? "No new seats would sell at today's crowds"
          : `Sells ${count(next.new_fans)} more a game${payback(next.payback_seasons)}`;
    }
  } else {
    const effect = effectText(f.kind, next.effect);
    if (effect !== null) text = f.kind === "field" ? `${effect}${payback(next.payback_seasons)}` : effect;
  }
  if (text === "" && next.capacity !== null) text = `${count(next.capacity)} seats`;
  return text;
}

/** The condition badge and its tooltip, for a built facility that is not simply good. */
export function conditionBadge(f: FacilityView): { label: string; tip: string } | null {
  if (f.level <= 0 || f.condition === "good") return null;
  const label = { new: "New", dated: "Dated", worn: "Worn" }[f.condition];
  let tip: string;
  if (f.kind === "stadium") tip = f.condition === "new" ? "Draws 10% bigger crowds" : "Draws smaller crowds";
  else tip = f.condition === "new" ? "Opened within three seasons" : `Plays at level ${f.effective}`;
  return { label, tip };
}

/** A facility the reserves can pay the next level of, with nothing under way. */
export function affordable(f: FacilityView, reserves: number): boolean {
  return f.next !== null && f.building === null && f.next.cost <= reserves;
}
