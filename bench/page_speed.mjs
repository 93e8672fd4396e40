#!/usr/bin/env node
// Click-to-content times in Chromium on the 20-season save: every navigation entry in
// mid-season, Sim Week to its report, Play Next Game to the pregame, Start Game to a
// new save's Choose a Program and Recruiting in the next recruiting week 1, median of 5.
// Not part of the test run. Usage (from the repository root, after a build with
// -DHM_BENCH=ON and `npm ci` in e2e/): node bench/page_speed.mjs [--fresh] [--trace]
// (--trace also lists the commands of each median run: sent, answered, reply bytes).
import { execFileSync } from 'node:child_process';
import { copyFileSync, existsSync, mkdirSync, rmSync } from 'node:fs';
import { join, resolve } from 'node:path';

import { launch, openPage } from '../e2e/support/browser.mjs';
import { startServer } from '../e2e/support/server.mjs';

const root = resolve(new URL('..', import.meta.url).pathname);
const tool = process.env.HM_SAVE_TOOL ?? join(root, 'build/twenty_season_save');
const dataHome = process.env.HM_BENCH_DATA ?? '/tmp/hm-page-speed';
const runs = Number(process.env.HM_BENCH_RUNS ?? 5);
const savesDir = join(dataHome, 'com.hallowmark.baseball', 'saves');
const saveFile = join(savesDir, 'twenty-seasons.sqlite');
// The prepared mid-season copy, restored before every action; not a ".sqlite", so not listed.
const baseFile = join(dataHome, 'twenty-seasons.mid-season');
const weekOfMeasure = 6;
// The same season played on to its recruiting week 1, for the Recruiting screen.
const recruitingFile = join(dataHome, 'twenty-seasons.recruiting');
// HM_BENCH_ONLY="Home,Sim Week" keeps the rows whose names start with one of these.
const only = process.env.HM_BENCH_ONLY?.split(',').map((s) => s.trim()).filter(Boolean) ?? null;
const wanted = (what) => !only || only.some((o) => what.startsWith(o));

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const medianRun = (runs) => [...runs].sort((a, b) => a.ms - b.ms)[Math.floor(runs.length / 2)];

function restoreSave() {
  for (const suffix of ['', '-wal', '-shm']) rmSync(saveFile + suffix, { force: true });
  copyFileSync(baseFile, saveFile);
}

// Writes the save natively (2047, preseason), then starts its season by commands and sims
// to the measured week; the copy is kept for later runs.
async function prepare() {
  if (existsSync(baseFile) && !process.argv.includes('--fresh')) return;
  mkdirSync(savesDir, { recursive: true });
  for (const suffix of ['', '-wal', '-shm']) rmSync(saveFile + suffix, { force: true });
  console.error('writing the twenty-season save…');
  execFileSync(tool, [saveFile], { stdio: 'inherit' });
  const server = await startServer({ dataHome });
  try {
    await server.call('open_save', { id: 'twenty-seasons' });
    await server.call('advance');
    await server.call('sim', { scope: { to_week: weekOfMeasure } });
    await server.call('close_save');
  } finally {
    await server.stop();
  }
  copyFileSync(saveFile, baseFile);
}

// The mid-season copy played on as a user plays it, to the first week of recruiting.
async function prepareRecruiting() {
  if (existsSync(recruitingFile) && !process.argv.includes('--fresh')) return;
  restoreSave();
  console.error('playing the season on to recruiting…');
  const server = await startServer({ dataHome });
  try {
    await server.call('open_save', { id: 'twenty-seasons' });
    let state = await server.call('game_state');
    for (let guard = 0; state.phase !== 'recruiting'; guard++) {
      if (guard >= 12) throw new Error(`recruiting never came (phase ${state.phase})`);
      if (state.phase === 'regular_season' || state.phase === 'postseason') {
        for (let sims = 0; sims < 4 && !state.can_advance; sims++) state = await server.call('sim', { scope: 'phase' });
      } else if (state.phase === 'postseason_wrap') {
        const evaluation = await server.call('evaluation');
        if (evaluation.fired && evaluation.moved_to === null && evaluation.offers.length) {
          await server.call('accept_offer', { programId: evaluation.offers[0].program_id });
        }
      }
      state = await server.call('advance');
    }
    await server.call('close_save');
  } finally {
    await server.stop();
  }
  copyFileSync(saveFile, recruitingFile);
}

// Clicks the element and resolves { ms, reads }: the milliseconds until `ready` holds,
// timed inside the page from the click to the first animation frame where the content is
// there, the commands the page sent (from the resource timings: start and end in ms after
// the click, reply bytes) and the time the page's main thread spent in long tasks.
async function timeClick(page, target, ready) {
  const handle = await target.elementHandle();
  return page.evaluate(
    async ({ el, ready }) => {
      const oldMain = document.querySelector('main.page');
      oldMain?.setAttribute('data-bench-old', '');
      const oldTitle = document.querySelector('main.page h1')?.textContent ?? null;
      const check = new Function('oldTitle', ready);
      performance.setResourceTimingBufferSize(100000);
      performance.clearResourceTimings();
      const longTasks = [];
      const observer = new PerformanceObserver((list) => longTasks.push(...list.getEntries()));
      observer.observe({ type: 'longtask' });
      const start = performance.now();
      el.click();
      let ms = NaN;
      for (const until = start + 20000; performance.now() < until;) {
        await new Promise((ok) => requestAnimationFrame(ok));
        if (check(oldTitle)) {
          ms = performance.now() - start;
          break;
        }
      }
      // Replies still under way at the content are listed once the page has been quiet a while.
      const finished = () => performance.getEntriesByType('resource').length;
      for (let seen = -1, until = performance.now() + 10000; seen !== finished() && performance.now() < until;) {
        seen = finished();
        await new Promise((ok) => setTimeout(ok, 600));
      }
      observer.disconnect();
      const busy = longTasks
        .filter((t) => t.startTime >= start && t.startTime < start + ms)
        .reduce((sum, t) => sum + t.duration, 0);
      const reads = performance
        .getEntriesByType('resource')
        .filter((e) => e.name.includes('/invoke/') && e.startTime >= start - 1)
        .map((e) => ({
          name: decodeURIComponent(e.name.slice(e.name.indexOf('/invoke/') + 8)),
          start: e.startTime - start,
          end: e.responseEnd - start,
          bytes: e.encodedBodySize,
        }));
      return { ms, reads, busy };
    },
    { el: handle, ready },
  );
}

// The commands of one timed click, in the order sent, up to the content.
function traceLines(what, run) {
  const lines = [`${what}: ${Math.round(run.ms)} ms, of which ${Math.round(run.busy)} ms in long tasks of the page`];
  for (const r of run.reads) {
    const late = r.start > run.ms ? '  (after the content)' : '';
    lines.push(`  ${r.name.padEnd(22)} ${String(Math.round(r.start)).padStart(6)} → ${String(Math.round(r.end)).padStart(6)} ms  ${String(r.bytes).padStart(9)} B${late}`);
  }
  return lines.join('\n');
}

// A screen is there when a new page stands (a new main, or a new title), nothing in the
// frame body is still loading, and the page holds more than its header.
const screenReady = `
  const main = document.querySelector('main.page');
  if (!main) return false;
  const fresh = !main.hasAttribute('data-bench-old') || main.querySelector('h1')?.textContent !== oldTitle;
  if (!fresh || document.querySelector('.frame-body .skeleton')) return false;
  const body = [...main.children].filter((c) => !c.classList.contains('page-header'));
  return body.some((c) => c.textContent.trim().length > 0);`;

const reportReady = `
  const dialog = document.querySelector('[role="dialog"]');
  return !!dialog && !dialog.querySelector('.skeleton') && dialog.textContent.trim().length > 40;`;

const pregameReady = `
  const main = document.querySelector('main.page');
  return !!main && !document.querySelector('.frame-body .skeleton')
    && main.querySelector('h1')?.textContent.includes(' at ') && !!main.querySelector('.gd-starter-card');`;

// Choose a Program stands with its list of programs filled.
// The Recruiting screen's Board view stands with the board's table filled.
const boardViewReady = `
  return !!document.querySelector('main.page .rec-table tbody tr') && !document.querySelector('.frame-body .skeleton');`;

const chooseReady = `
  const main = document.querySelector('main.page');
  return !!main && main.querySelector('h1')?.textContent === 'Choose a Program'
    && !!main.querySelector('.choose tbody tr');`;

// Start Game on the last step of League Setup (the default universe and rules) to the
// filled Choose a Program; each run makes a save of its own and deletes it after.
async function timeStartGame(page, server, run) {
  await page.goto(server.address);
  await page.getByRole('button', { name: 'New Game' }).click();
  await page.getByRole('heading', { name: 'League Setup' }).waitFor();
  await page.locator('.setup-universes tbody tr').first().waitFor();
  await page.getByRole('button', { name: 'Next: Rules' }).click();
  await page.getByRole('button', { name: 'Next: Conferences' }).click();
  const name = `Page Speed ${process.pid} ${run}`;
  await page.getByLabel('Save name').fill(name);
  const time = await timeClick(page, page.getByRole('button', { name: 'Start Game' }), chooseReady);
  await server.call('close_save').catch(() => {});
  await server.call('delete_save', { id: name.toLowerCase().replaceAll(' ', '-') }).catch(() => {});
  return time;
}

async function openSave(page, address) {
  await page.goto(address);
  await page.getByRole('button', { name: 'Continue' }).click();
  await page.locator('.phase-actions').waitFor();
  await page.locator('main.page').waitFor();
  await page.waitForFunction(() => !document.querySelector('.frame-body .skeleton'), null, { timeout: 60000 });
}

async function closeDialogs(page) {
  for (let n = 0; n < 10 && (await page.locator('[role="dialog"]').count()); n++) {
    await page.keyboard.press('Escape');
    await page.waitForTimeout(150);
  }
}

async function main() {
  await prepare();
  if (wanted('Recruiting')) await prepareRecruiting();
  restoreSave();
  const server = await startServer({ dataHome });
  const browser = await launch();
  const rows = [];
  try {
    const { page } = await openPage(browser, server.address);
    await openSave(page, server.address);
    await closeDialogs(page);
    const nav = page.locator('nav');
    const labels = (await nav.getByRole('button').allTextContents()).map((t) => t.trim()).filter(Boolean);
    const entries = [];
    for (const label of labels) {
      if (await nav.getByRole('button', { name: label, exact: true }).count()) entries.push(label);
    }
    for (const label of entries) {
      if (!wanted(label)) continue;
      const times = [];
      for (let i = 0; i < runs; i++) {
        // Start from another screen each time, so the click mounts the screen anew.
        const away = label === 'Home' ? entries.find((e) => e !== 'Home') : 'Home';
        await nav.getByRole('button', { name: away, exact: true }).click();
        await page.waitForFunction(() => !document.querySelector('.frame-body .skeleton'), null, { timeout: 60000 });
        await closeDialogs(page);
        times.push(await timeClick(page, nav.getByRole('button', { name: label, exact: true }), screenReady));
        console.error(`${label}: ${Math.round(times.at(-1).ms)} ms`);
      }
      rows.push({ what: label, times });
    }

    if (wanted('Start Game')) {
      const times = [];
      for (let i = 0; i < runs; i++) {
        times.push(await timeStartGame(page, server, i));
        console.error(`Start Game → Choose a Program: ${Math.round(times.at(-1).ms)} ms`);
      }
      rows.push({ what: 'Start Game → Choose a Program', times });
    }

    const actions = [
      { what: 'Sim Week → week report', button: /^Sim Week \d+$/, ready: reportReady },
      { what: 'Play Next Game → pregame', button: /^Play Next Game$/, ready: pregameReady },
    ];
    for (const action of actions) {
      if (!wanted(action.what)) continue;
      const times = [];
      for (let i = 0; i < runs; i++) {
        await server.call('close_save').catch(() => {});
        restoreSave();
        await openSave(page, server.address);
        await closeDialogs(page);
        const button = page.locator('.phase-actions').getByRole('button', { name: action.button }).first();
        times.push(await timeClick(page, button, action.ready));
        console.error(`${action.what}: ${Math.round(times.at(-1).ms)} ms`);
      }
      rows.push({ what: action.what, times });
    }

    if (wanted('Recruiting')) {
      await server.call('close_save').catch(() => {});
      for (const suffix of ['', '-wal', '-shm']) rmSync(saveFile + suffix, { force: true });
      copyFileSync(recruitingFile, saveFile);
      await openSave(page, server.address);
      await closeDialogs(page);
      const times = [];
      const boardTimes = [];
      for (let i = 0; i < runs; i++) {
        await nav.getByRole('button', { name: 'Home', exact: true }).click();
        await page.waitForFunction(() => !document.querySelector('.frame-body .skeleton'), null, { timeout: 60000 });
        await closeDialogs(page);
        times.push(await timeClick(page, nav.getByRole('button', { name: 'Recruiting', exact: true }), screenReady));
        console.error(`Recruiting, week 1: ${Math.round(times.at(-1).ms)} ms`);
        // Then its Board view, which reads the whole board.
        await page.waitForFunction(() => !document.querySelector('.frame-body .skeleton'), null, { timeout: 60000 });
        await closeDialogs(page);
        const board = page.getByRole('group', { name: 'View' }).getByRole('button', { name: 'Board' });
        boardTimes.push(await timeClick(page, board, boardViewReady));
        console.error(`Recruiting → Board view: ${Math.round(boardTimes.at(-1).ms)} ms`);
      }
      rows.push({ what: 'Recruiting, recruiting week 1', times });
      rows.push({ what: 'Recruiting → Board view', times: boardTimes });
    }
  } finally {
    await browser.close();
    await server.stop();
  }
  if (process.argv.includes('--trace')) {
    for (const r of rows) console.log(traceLines(r.what, medianRun(r.times)));
    console.log('');
  }
  const width = Math.max(...rows.map((r) => r.what.length));
  console.log(`${'screen'.padEnd(width)}  median ms  runs (ms)`);
  for (const r of rows) {
    const ms = r.times.map((t) => t.ms);
    console.log(`${r.what.padEnd(width)}  ${String(Math.round(median(ms))).padStart(9)}  ${ms.map((t) => Math.round(t)).join(' ')}`);
  }
}

await main();
