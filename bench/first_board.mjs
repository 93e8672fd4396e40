// The first history board after open_save through hallowmark-web, on the twenty-season save
// written by build/twenty_season_save and simmed by commands to week 6 as page_speed.mjs does
// (kept in /tmp/hm-first-board, HM_BENCH_DATA, until --fresh): each read the first call after
// its own opening, asked at once and two seconds after, median of 5 (HM_BENCH_RUNS),
// open_save itself, and close_save right after it. ninja -C build hallowmark-web
// twenty_season_save && node bench/first_board.mjs; HM_WEB_BIN runs another build's binary
// on the same copy.
import { execFileSync } from 'node:child_process';
import { copyFileSync, existsSync, mkdirSync, rmSync } from 'node:fs';
import { join, resolve } from 'node:path';

import { startServer } from '../e2e/support/server.mjs';

const root = resolve(new URL('..', import.meta.url).pathname);
const tool = process.env.HM_SAVE_TOOL ?? join(root, 'build/twenty_season_save');
const dataHome = process.env.HM_BENCH_DATA ?? '/tmp/hm-first-board';
const runs = Number(process.env.HM_BENCH_RUNS ?? 5);
const savesDir = join(dataHome, 'com.hallowmark.baseball', 'saves');
const saveFile = join(savesDir, 'twenty-seasons.sqlite');
const baseFile = join(dataHome, 'twenty-seasons.mid-season');

const national = { kind: 'national' };
const reads = [
  ['leaders career', 'leaders', { span: { kind: 'career' }, scope: national }],
  ['leaders best seasons', 'leaders', { span: { kind: 'best_seasons' }, scope: national }],
  ['leaderboard career HR', 'leaderboard', { span: { kind: 'career' }, scope: national, stat: 'HR', pitching: false }],
  ['leaderboard best seasons WAR', 'leaderboard',
    { span: { kind: 'best_seasons' }, scope: national, stat: 'WAR', pitching: false }],
  ['rushmore', 'rushmore', { scope: national }],
  ['rushmore_candidates', 'rushmore_candidates', {}],
  ['records_meta', 'records_meta', {}],
];

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

function clearSave() {
  for (const suffix of ['', '-wal', '-shm']) rmSync(saveFile + suffix, { force: true });
}

if (!existsSync(baseFile) || process.argv.includes('--fresh')) {
  mkdirSync(savesDir, { recursive: true });
  clearSave();
  console.error('writing the twenty-season save…');
  execFileSync(tool, [saveFile], { stdio: 'inherit' });
  const server = await startServer({ dataHome });
  try {
    await server.call('open_save', { id: 'twenty-seasons' });
    await server.call('advance');
    await server.call('sim', { scope: { to_week: 6 } });
    await server.call('close_save');
  } finally {
    await server.stop();
  }
  copyFileSync(saveFile, baseFile);
}
clearSave();
copyFileSync(baseFile, saveFile);

const server = await startServer({ dataHome });
const rows = [];
try {
  const opens = [];
  for (let i = 0; i < runs; i++) {
    const start = performance.now();
    await server.call('open_save', { id: 'twenty-seasons' });
    opens.push(performance.now() - start);
    await sleep(2500);  // the background reading done before the save closes
    await server.call('close_save');
  }
  rows.push(['open_save', median(opens)]);
  // Leaving the save at once, while its history is read and its file checked.
  const closes = [];
  for (let i = 0; i < runs; i++) {
    await server.call('open_save', { id: 'twenty-seasons' });
    const start = performance.now();
    await server.call('close_save');
    closes.push(performance.now() - start);
    await sleep(500);
  }
  rows.push(['close_save at once after open_save', median(closes)]);
  for (const [label, name, args] of reads) {
    for (const idle of [0, 2000]) {
      const times = [];
      for (let i = 0; i < runs; i++) {
        await server.call('open_save', { id: 'twenty-seasons' });
        await sleep(idle);
        const start = performance.now();
        await server.call(name, args);
        times.push(performance.now() - start);
        await server.call('close_save');
      }
      rows.push([`${label}, after ${idle} ms`, median(times)]);
    }
  }
} finally {
  await server.stop();
}
rows.sort((a, b) => b[1] - a[1]);
console.log('first history board after open_save through the bridge (median of %d, ms, slowest first)', runs);
for (const [label, ms] of rows) console.log(`  ${label.padEnd(40)} ${ms.toFixed(1).padStart(8)}`);
