#!/usr/bin/env node
// Click-to-painted-content times in Chromium on the 20-season save, at 1400×900 and 1024×680:
// every navigation entry in mid-season, Sim Week to its report, Play Next Game to the pregame,
// Start Game to a new save's Choose a Program, Recruiting in the next recruiting week 1 with
// its Board view, a row selected there and a sort, the Board view again in recruiting week 3,
// and the National Review of the season's wrap, median of 5. The Board view and its sort also
// list the browser's layouts and style passes around the click (CDP Performance metrics).
// Not part of the test run. Usage (from the repository root, after a build with
// -DHM_BENCH=ON and `npm ci` in e2e/): node bench/page_speed.mjs [--fresh] [--trace]
// (--trace also lists the commands of each median run: sent, answered, reply bytes).
import { execFileSync } from 'node:child_process';
import { copyFileSync, existsSync, mkdirSync, renameSync, rmSync, writeFileSync } from 'node:fs';
import { join, resolve } from 'node:path';

import { launch } from '../e2e/support/browser.mjs';
import { startServer, webBinary } from '../e2e/support/server.mjs';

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
// And two recruiting weeks on, for the board in week 3.
const recruitingWeek3File = join(dataHome, 'twenty-seasons.recruiting-week3');
// And to its season's wrap, for the National Review.
const wrapFile = join(dataHome, 'twenty-seasons.wrap');
// HM_BENCH_SIZES="1024x680" keeps some of the window sizes.
const sizes = (process.env.HM_BENCH_SIZES ?? '1400x900,1024x680').split(',').map((s) => {
  const [width, height] = s.trim().split('x').map(Number);
  return { width, height, name: `${width}×${height}` };
});
// HM_BENCH_ONLY="Home,Sim Week" keeps the rows whose names start with one of these.
const only = process.env.HM_BENCH_ONLY?.split(',').map((s) => s.trim()).filter(Boolean) ?? null;
const wanted = (what) => !only || only.some((o) => what.startsWith(o));

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const medianRun = (runs) => [...runs].sort((a, b) => a.ms - b.ms)[Math.floor(runs.length / 2)];

function restoreSave(from = baseFile) {
  for (const suffix of ['', '-wal', '-shm']) rmSync(saveFile + suffix, { force: true });
  copyFileSync(from, saveFile);
}

// Other tools copy the kept saves, so each appears whole or not at all.
function keep(file) {
  copyFileSync(saveFile, `${file}.part`);
  renameSync(`${file}.part`, file);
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
  keep(baseFile);
}

// The mid-season copy played on as a user plays it, to the given phase; kept as `file`.
async function playOn(phase, file) {
  if (existsSync(file) && !process.argv.includes('--fresh')) return;
  restoreSave();
  console.error(`playing the season on to ${phase}…`);
  const server = await startServer({ dataHome });
  try {
    await server.call('open_save', { id: 'twenty-seasons' });
    let state = await server.call('game_state');
    for (let guard = 0; state.phase !== phase; guard++) {
      if (guard >= 12) throw new Error(`${phase} never came (phase ${state.phase})`);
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
  keep(file);
}

// The recruiting week 1 copy with two recruiting weeks ended; kept as `file`.
async function recruitingWeek3(file) {
  if (existsSync(file) && !process.argv.includes('--fresh')) return;
  restoreSave(recruitingFile);
  console.error('ending two recruiting weeks…');
  const server = await startServer({ dataHome });
  try {
    await server.call('open_save', { id: 'twenty-seasons' });
    for (let week = 1; week < 3; week++) await server.call('end_recruiting_week');
    await server.call('close_save');
  } finally {
    await server.stop();
  }
  keep(file);
}

// The browser's layout and style counters (CDP Performance metrics) around `action`.
async function counted(cdp, action) {
  const read = async () => Object.fromEntries((await cdp.send('Performance.getMetrics')).metrics.map((m) => [m.name, m.value]));
  const before = await read();
  const result = await action();
  const after = await read();
  const diff = (name) => after[name] - before[name];
  return {
    ...result,
    layouts: diff('LayoutCount'),
    styles: diff('RecalcStyleCount'),
    layoutMs: diff('LayoutDuration') * 1000,
    styleMs: diff('RecalcStyleDuration') * 1000,
  };
}

// Clicks the element and resolves { ms, reads, busy }: the milliseconds from the click to
// the painted frame where `ready` holds, timed inside the page, the commands the page sent
// (from the resource timings: start and end in ms after the click, reply bytes) and the time
// the page's main thread spent in long tasks. `before` runs ahead of the click, given the
// element; what it returns is `ready`'s `before`.
async function timeClick(page, target, ready, before = 'return null;') {
  const handle = await target.elementHandle();
  return page.evaluate(
    async ({ el, ready, before }) => {
      const oldMain = document.querySelector('main.page');
      oldMain?.setAttribute('data-bench-old', '');
      const oldTitle = document.querySelector('main.page h1')?.textContent ?? null;
      const check = new Function('oldTitle', 'before', ready);
      const given = new Function('el', before)(el);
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
        if (check(oldTitle, given)) {
          // The content is in this frame, whose style, layout and paint run once the
          // animation-frame callbacks are done; a message posted now is handled right after
          // them (requestAnimationFrame, then a MessageChannel task: the next-paint wait that
          // adds no idle time, as a double requestAnimationFrame would up to the next frame).
          // Raster and compositing, off the main thread, are not counted.
          await new Promise((ok) => {
            const channel = new MessageChannel();
            channel.port1.onmessage = ok;
            channel.port2.postMessage(null);
          });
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
    { el: handle, ready, before },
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

// The Recruiting screen's Board view stands with the board's table filled.
const boardViewReady = `
  return !!document.querySelector('main.page .rec-table tbody tr') && !document.querySelector('.frame-body .skeleton');`;

// A board row clicked: it shows selected and the detail holds his card (before: the row's key
// and the card's name ahead of the click).
const rowBefore = `
  return { key: el.closest('tr').dataset.key, name: document.querySelector('aside.detail h2')?.textContent ?? null };`;
const rowSelectedReady = `
  const row = document.querySelector('main.page .rec-table tbody tr[data-key="' + CSS.escape(before.key) + '"]');
  const name = document.querySelector('aside.detail h2')?.textContent ?? null;
  return !!row && (row.classList.contains('selected') || row.getAttribute('aria-selected') === 'true')
    && name !== null && name !== before.name && !document.querySelector('aside.detail .skeleton');`;

// A header clicked: it shows the sort and the board's first rows are in another order.
const firstRows = `[...document.querySelectorAll('main.page .rec-table tbody tr')].slice(0, 8).map((r) => r.dataset.key).join()`;
const sortBefore = `return ${firstRows};`;
const sortedReady = `
  const sorted = [...document.querySelectorAll('main.page .rec-table thead th[aria-sort]')]
    .some((th) => th.textContent.trim().startsWith('Recruit'));
  return sorted && ${firstRows} !== before;`;

// Choose a Program stands with its list of programs filled.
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

async function waitSettled(page) {
  await page.waitForFunction(() => !document.querySelector('.frame-body .skeleton'), null, { timeout: 60000 });
}

// Times `runs` clicks of one navigation entry, each from another screen, so that the click
// mounts the screen anew.
async function timeNav(page, label, away) {
  const nav = page.locator('nav');
  const times = [];
  for (let i = 0; i < runs; i++) {
    await nav.getByRole('button', { name: away, exact: true }).click();
    await waitSettled(page);
    await closeDialogs(page);
    times.push(await timeClick(page, nav.getByRole('button', { name: label, exact: true }), screenReady));
    console.error(`${label}: ${Math.round(times.at(-1).ms)} ms`);
  }
  return times;
}

// These screens get a row whatever the save's menu holds: a missing entry is an error.
const requiredEntries = ['Schedule', 'Lineup', 'History'];

// Every row at one window size, on a page of its own.
async function measure(browser, server, size, add) {
  const page = await browser.newPage({ viewport: { width: size.width, height: size.height } });
  const record = (what, times) => add({ what, size: size.name, times });
  try {
    await server.call('close_save').catch(() => {});
    restoreSave();
    await openSave(page, server.address);
    await closeDialogs(page);
    const nav = page.locator('nav');
    const labels = (await nav.getByRole('button').allTextContents()).map((t) => t.trim()).filter(Boolean);
    const entries = [];
    for (const label of labels) {
      if (await nav.getByRole('button', { name: label, exact: true }).count()) entries.push(label);
    }
    for (const label of requiredEntries) {
      if (wanted(label) && !entries.includes(label)) throw new Error(`no ${label} in the menu (${entries.join(', ')})`);
    }
    for (const label of entries) {
      if (!wanted(label)) continue;
      record(label, await timeNav(page, label, label === 'Home' ? entries.find((e) => e !== 'Home') : 'Home'));
    }

    if (wanted('Start Game')) {
      const times = [];
      for (let i = 0; i < runs; i++) {
        times.push(await timeStartGame(page, server, i));
        console.error(`Start Game → Choose a Program: ${Math.round(times.at(-1).ms)} ms`);
      }
      record('Start Game → Choose a Program', times);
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
      record(action.what, times);
    }

    if (wanted('Recruiting')) {
      const cdp = await page.context().newCDPSession(page);
      await cdp.send('Performance.enable');
      await server.call('close_save').catch(() => {});
      restoreSave(recruitingFile);
      await openSave(page, server.address);
      await closeDialogs(page);
      const steps = {
        'Recruiting, recruiting week 1': [],
        'Recruiting › Board view': [],
        'Recruiting › Board, select a recruit': [],
        'Recruiting › Board, sort by Recruit': [],
      };
      const [screen, board, select, sort] = Object.values(steps);
      const table = page.locator('main.page .rec-table');
      const view = () => page.getByRole('group', { name: 'View' }).getByRole('button', { name: 'Board' });
      const openBoard = async () => {
        await nav.getByRole('button', { name: 'Home', exact: true }).click();
        await waitSettled(page);
        await closeDialogs(page);
        const shown = await timeClick(page, nav.getByRole('button', { name: 'Recruiting', exact: true }), screenReady);
        // Then its Board view, which reads the whole board.
        await waitSettled(page);
        await closeDialogs(page);
        return [shown, await counted(cdp, () => timeClick(page, view(), boardViewReady))];
      };
      for (let i = 0; i < runs; i++) {
        const [shown, viewed] = await openBoard();
        screen.push(shown);
        board.push(viewed);
        // a recruit other than the selected one, a few rows down,
        await page.waitForFunction(() => !!document.querySelector('aside.detail h2') && !document.querySelector('aside.detail .skeleton'), null, { timeout: 60000 });
        const row = table.locator('tbody tr:not(.selected):not([aria-selected="true"])').nth(2);
        select.push(await timeClick(page, row, rowSelectedReady, rowBefore));
        // and the board sorted by name.
        const header = table.locator('thead').getByRole('button', { name: 'Recruit', exact: true });
        sort.push(await counted(cdp, () => timeClick(page, header, sortedReady, sortBefore)));
        console.error(`Recruiting: ${[screen, board, select, sort].map((t) => Math.round(t.at(-1).ms)).join(' / ')} ms (screen / Board / select / sort),`
          + ` layouts ${board.at(-1).layouts} / ${sort.at(-1).layouts}`);
      }
      for (const [what, times] of Object.entries(steps)) record(what, times);

      await server.call('close_save').catch(() => {});
      restoreSave(recruitingWeek3File);
      await openSave(page, server.address);
      await closeDialogs(page);
      const week3 = [];
      for (let i = 0; i < runs; i++) {
        week3.push((await openBoard())[1]);
        console.error(`Recruiting week 3, Board view: ${Math.round(week3.at(-1).ms)} ms, layouts ${week3.at(-1).layouts}`);
      }
      record('Recruiting › Board view, week 3', week3);
      await cdp.detach();
    }

    if (wanted('National Review')) {
      await server.call('close_save').catch(() => {});
      restoreSave(wrapFile);
      await openSave(page, server.address);
      await closeDialogs(page);
      record('National Review, season wrap', await timeNav(page, 'National Review', 'Home'));
    }
  } finally {
    await page.close();
  }
}

function table(rows) {
  const names = [...new Set(rows.map((r) => r.what))];
  const shown = sizes.map((s) => s.name).filter((name) => rows.some((r) => r.size === name));
  const width = Math.max(6, ...names.map((n) => n.length));
  const lines = [`${'screen'.padEnd(width)}${shown.map((s) => s.padStart(11)).join('')}   runs (ms)`];
  for (const what of names) {
    const at = shown.map((size) => rows.find((r) => r.what === what && r.size === size));
    const medians = at.map((r) => (r ? String(Math.round(median(r.times.map((t) => t.ms)))) : '-').padStart(11)).join('');
    const all = at.map((r, i) => (r ? `${shown[i]}: ${r.times.map((t) => Math.round(t.ms)).join(' ')}` : '')).filter(Boolean).join('   ');
    lines.push(`${what.padEnd(width)}${medians}   ${all}`);
    // The median run's layouts and style passes, where they were counted.
    if (at.some((r) => r?.times[0]?.layouts !== undefined)) {
      const counts = at.map((r) => {
        const run = r && r.times[0]?.layouts !== undefined ? medianRun(r.times) : null;
        return (run ? `${run.layouts}L ${run.styles}S` : '-').padStart(11);
      }).join('');
      const spent = at.map((r, i) => (r && r.times[0]?.layouts !== undefined
        ? `${shown[i]}: ${r.times.map((t) => `${t.layouts}L ${Math.round(t.layoutMs)}ms`).join(', ')}` : '')).filter(Boolean).join('   ');
      lines.push(`${'  layouts, style passes'.padEnd(width)}${counts}   ${spent}`);
    }
  }
  return lines.join('\n');
}

async function main() {
  await prepare();
  if (wanted('Recruiting')) {
    await playOn('recruiting', recruitingFile);
    await recruitingWeek3(recruitingWeek3File);
  }
  if (wanted('National Review')) await playOn('postseason_wrap', wrapFile);
  const server = await startServer({ dataHome });
  const browser = await launch();
  const rows = [];
  try {
    for (const size of sizes) await measure(browser, server, size, (row) => rows.push(row));
  } finally {
    await browser.close();
    await server.stop();
  }
  if (process.argv.includes('--trace')) {
    for (const r of rows) console.log(traceLines(`${r.what} at ${r.size}`, medianRun(r.times)));
    console.log('');
  }
  console.log(`median ms from the click to the painted frame (${runs} runs), ${webBinary}`);
  console.log(table(rows));
  // HM_BENCH_JSON=<file> also writes every run's milliseconds, for page_speed_pair.mjs.
  if (process.env.HM_BENCH_JSON) {
    const out = rows.map((r) => ({ what: r.what, size: r.size, ms: r.times.map((t) => t.ms), layouts: r.times.map((t) => t.layouts ?? null) }));
    writeFileSync(process.env.HM_BENCH_JSON, JSON.stringify(out, null, 1));
  }
}

await main();
