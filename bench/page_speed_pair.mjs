#!/usr/bin/env node
// Runs page_speed.mjs for two builds' hallowmark-web back to back on the same kept saves and
// prints each run's table, then the medians side by side. Usage (from the repository root):
// node bench/page_speed_pair.mjs BEFORE_BIN AFTER_BIN [page_speed.mjs options, e.g. --trace]
// (HM_BENCH_ONLY, HM_BENCH_SIZES and HM_BENCH_RUNS pass through).
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';

const [before, after, ...rest] = process.argv.slice(2);
if (!before || !after) {
  console.error('usage: node bench/page_speed_pair.mjs BEFORE_BIN AFTER_BIN [--trace]');
  process.exit(2);
}
const script = resolve(new URL('.', import.meta.url).pathname, 'page_speed.mjs');
const dir = mkdtempSync(join(tmpdir(), 'hm-page-speed-pair-'));
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

try {
  const results = [before, after].map((bin, i) => {
    const json = join(dir, `${i}.json`);
    execFileSync(process.execPath, [script, ...rest], {
      stdio: 'inherit',
      env: { ...process.env, HM_WEB_BIN: resolve(bin), HM_BENCH_JSON: json },
    });
    return JSON.parse(readFileSync(json, 'utf8'));
  });
  const [a, b] = results;
  const width = Math.max(6, ...a.map((r) => r.what.length));
  console.log(`\n${'screen'.padEnd(width)}  ${'size'.padEnd(9)}  before ms  after ms  change  layouts before → after`);
  for (const r of a) {
    const other = b.find((o) => o.what === r.what && o.size === r.size);
    const was = Math.round(median(r.ms));
    const now = other ? Math.round(median(other.ms)) : NaN;
    const change = other ? `${now - was >= 0 ? '+' : ''}${now - was}` : '-';
    // Layouts around the click, median of the runs, where they were counted.
    const layouts = (x) => (x?.layouts?.some((n) => n !== null) ? String(median(x.layouts.filter((n) => n !== null))) : '-');
    const counts = r.layouts || other?.layouts ? `  ${layouts(r)} → ${layouts(other)}` : '';
    console.log(`${r.what.padEnd(width)}  ${r.size.padEnd(9)}  ${String(was).padStart(9)}  ${String(now).padStart(8)}  ${change.padStart(6)}${counts}`);
  }
} finally {
  rmSync(dir, { recursive: true, force: true });
}
