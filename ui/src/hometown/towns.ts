// Towns, the map view's arithmetic and the summary figures of the hometown map. The map
// frame is the atlas's 975 x 610, already projected with Albers USA.
import { geoAlbersUsa } from "d3-geo";
import { EN_DASH } from "../format/format";
import type { HometownPlayer } from "./hometownTypes";

export const FRAME_W = 975;
export const FRAME_H = 610;
export const MAX_ZOOM = 12;

const projection = geoAlbersUsa().scale(1300).translate([487.5, 305]);

/** A (lon, lat) in frame units, or null outside the projection's areas. */
export function project(lon: number, lat: number): [number, number] | null {
  return projection([lon, lat]) ?? null;
}

export interface Town {
  key: string;
  hometown: string;
  state: string;
  miles: number;
  x: number;
  y: number;
  players: HometownPlayer[];
}

/** One town per hometown that projects, most players first; equal counts keep first appearance. */
export function groupTowns(players: readonly HometownPlayer[]): Town[] {
  const towns = new Map<string, Town | null>();
  for (const p of players) {
    const key = `${p.hometown}|${p.home_state}`;
    if (!towns.has(key)) {
      const at = project(p.lon, p.lat);
      towns.set(key, at && { key, hometown: p.hometown, state: p.home_state, miles: p.miles, x: at[0], y: at[1], players: [] });
    }
    towns.get(key)?.players.push(p);
  }
  return [...towns.values()].filter((t): t is Town => t !== null).sort((a, b) => b.players.length - a.players.length);
}

export function townRadius(n: number): number {
  return Math.min(18, 4 + 3.2 * Math.sqrt(n - 1));
}

/** "Now", "2029", "2028–31", or nothing. */
export function yearsLabel(p: Pick<HometownPlayer, "first_year" | "last_year" | "current">): string {
  if (p.first_year === null) return p.current ? "Now" : "";
  if (p.last_year === null || p.first_year === p.last_year) return String(p.first_year);
  return `${p.first_year}${EN_DASH}${String(p.last_year).slice(-2)}`;
}

export interface MapView {
  k: number;
  x: number;
  y: number;
}

export const IDENTITY: MapView = { k: 1, x: 0, y: 0 };

const limit = (v: number, lo: number, hi: number) => Math.min(hi, Math.max(lo, v));

/** The map always fills the frame. */
export function clampView(v: MapView): MapView {
  const k = limit(v.k, 1, MAX_ZOOM);
  return { k, x: limit(v.x, FRAME_W - FRAME_W * k, 0), y: limit(v.y, FRAME_H - FRAME_H * k, 0) };
}

export function zoomAbout(v: MapView, px: number, py: number, factor: number): MapView {
  const k = limit(v.k * factor, 1, MAX_ZOOM);
  const a = k / v.k;
  return clampView({ k, x: px - (px - v.x) * a, y: py - (py - v.y) * a });
}

export function fitTowns(towns: readonly Town[]): MapView {
  if (towns.length === 0) return IDENTITY;
  const xs = towns.map((t) => t.x);
  const ys = towns.map((t) => t.y);
  const [x0, x1, y0, y1] = [Math.min(...xs), Math.max(...xs), Math.min(...ys), Math.max(...ys)];
  const k = Math.min(6, 855 / Math.max(1, x1 - x0), 490 / Math.max(1, y1 - y0));
  return clampView({ k, x: 487.5 - ((x0 + x1) / 2) * k, y: 305 - ((y0 + y1) / 2) * k });
}

export const onScreen = (v: MapView, fx: number, fy: number): [number, number] => [v.x + fx * v.k, v.y + fy * v.k];

/** The town under a frame point; `u` is frame units per screen pixel. */
export function hitTest(towns: readonly Town[], v: MapView, fx: number, fy: number, u: number): Town | null {
  let best: Town | null = null;
  let bestScore = Infinity;
  for (const t of towns) {
    const [sx, sy] = onScreen(v, t.x, t.y);
    const r = townRadius(t.players.length);
    const d = Math.hypot(sx - fx, sy - fy);
    if (d > r + 5 * u) continue;
    const score = d / r;
    if (score < bestScore) {
      best = t;
      bestScore = score;
    }
  }
  return best;
}

/** Where a tip sits beside a dot at an on-screen frame point. */
export function tipPlacement(sx: number, sy: number): { left: string; top: string; transform: string } {
  const dx = sx > 0.62 * FRAME_W ? "calc(-100% - 14px)" : "14px";
  const dy = sy < 0.25 * FRAME_H ? "-16px" : sy > 0.75 * FRAME_H ? "calc(-100% + 16px)" : "-50%";
  return { left: `${(sx / FRAME_W) * 100}%`, top: `${(sy / FRAME_H) * 100}%`, transform: `translate(${dx}, ${dy})` };
}

export const withCommas = (n: number) => n.toLocaleString("en-US");

/** Count / n as a whole percent, or "–" with no players. */
export function share(count: number, n: number): string {
  return n === 0 ? EN_DASH : `${Math.round((count / n) * 100)}%`;
}

export function medianMiles(players: readonly HometownPlayer[]): number {
  if (players.length === 0) return 0;
  const miles = players.map((p) => p.miles).sort((a, b) => a - b);
  return miles[Math.floor(miles.length / 2)];
}

/** Players per home state, most first, then by state code. */
export function stateCounts(players: readonly HometownPlayer[]): Array<[string, number]> {
  const counts = new Map<string, number>();
  for (const p of players) counts.set(p.home_state, (counts.get(p.home_state) ?? 0) + 1);
  return [...counts.entries()].sort((a, b) => b[1] - a[1] || (a[0] < b[0] ? -1 : a[0] > b[0] ? 1 : 0));
}
