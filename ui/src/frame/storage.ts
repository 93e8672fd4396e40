// Local-storage access that never throws: a failed read counts as absent,
// a failed write is ignored (private modes and full quotas refuse both).

export function readStored(key: string): string | null {
  try {
    return localStorage.getItem(key);
  } catch {
    return null;
  }
}

export function writeStored(key: string, value: string): void {
  try {
    localStorage.setItem(key, value);
  } catch {
    // ignored: the preference simply does not persist
  }
}

export function removeStored(key: string): void {
  try {
    localStorage.removeItem(key);
  } catch {
    // ignored
  }
}
