// The preseason tasks already visited, per save and year, in local storage.
import { readStored, writeStored } from "../storage";
import { preseasonTasks } from "./navigation";

const known: ReadonlySet<string> = new Set(preseasonTasks.map((t) => t.key));

export function visitsKey(saveId: string, year: number): string {
  return `preseason.seen.${saveId}.${year}`;
}

export function readVisits(saveId: string, year: number): string[] {
  try {
    const parsed: unknown = JSON.parse(readStored(visitsKey(saveId, year)) ?? "[]");
    return Array.isArray(parsed) ? parsed.filter((k): k is string => typeof k === "string" && known.has(k)) : [];
  } catch {
    return [];
  }
}

export function writeVisits(saveId: string, year: number, visits: readonly string[]): void {
  writeStored(visitsKey(saveId, year), JSON.stringify(visits));
}
