// One walk over every screen of a career year at the two working window sizes: League
// Setup's conferences before it, then each navigation entry of each phase and the views
// inside it, the week report, the box score, the pregame, the awards ceremony, Recruiting
// and Signing Day, on a save whose school has rivals and conference games. Each screen is
// checked for sideways scrolling, table columns behind a sideways scroll, cut text, the
// current navigation entry out of sight, toasts over a dialog, and tables that cut the
// names they are about, cut other text short or keep columns far wider than their content;
// every fault is collected and listed at the end. HM_SWEEP_SHOTS=1 also saves a screenshot
// of each screen and size.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { join } from 'node:path';

import { startServer } from '../support/server.mjs';
import { launch, openPage } from '../support/browser.mjs';
import { makeRivalSeasons } from '../support/rivalLeague.mjs';
import { screenFaults } from '../support/shots.mjs';

const out = join(import.meta.dirname, '../out');
const sizes = [{ width: 1280, height: 800 }, { width: 1024, height: 680 }];
// The Program page's views that show the season's own Roster, Stats, Schedule and program
// history screens again, checked once under their own navigation entries.
const repeats = /› Program › (Roster|Stats|Schedule|Program History)$/;
// The switches that change what a screen shows (its tabs), as against filters and sorts.
const viewGroups = /(^| )view$|^(Lineup card|Leaderboard|Stat group|Stat detail|Stage|Recruits|Players|Roster group|Team)$/i;

let server;
let browser;
let page;
let errors;
const faults = [];
const seen = [];

before(async () => {
  server = await startServer();
  browser = await launch();
  await timed('the past seasons', () => makeRivalSeasons(server, 'Sweep'));
  ({ page, errors } = await openPage(browser, server.address, sizes[0]));
});
after(async () => { await browser?.close(); await server?.stop(); });

const call = (command, args) => server.call(command, args);
const nav = () => page.locator('.side-nav');
const dialog = () => page.locator('.modal').last();
const navTo = (label) => nav().locator('button', { has: page.locator('span', { hasText: new RegExp(`^${label}$`) }) }).first().click();

// Reloads the page onto the save after commands moved it on.
async function resume() {
  await page.reload();
  await page.getByRole('button', { name: 'Continue' }).click();
  await page.locator('.phase-actions').waitFor();
  await settle();
}

// Waits until loading rows are gone and entrances have played out (a looping busy mark
// is not waited for). A click's own render is already in the page when the click returns.
async function settle() {
  await page.waitForFunction(() => !document.querySelector('.skeleton, .phase-actions [aria-busy="true"]')
    && document.getAnimations().every((a) => a.playState !== 'running' || a.effect?.getTiming().iterations === Infinity),
  null, { timeout: 8000 }).catch(async () => {
    if (process.env.HM_E2E_TRACE) {
      console.error(`sweep: still busy after 8 s: ${await page.evaluate(() => [...document.querySelectorAll('.skeleton, .phase-actions [aria-busy="true"]')]
        .map((el) => el.parentElement?.className).join(', ') || document.getAnimations().map((a) => a.animationName ?? a.constructor.name).join(', '))}`);
    }
  });
}

// The size the page is at: each screen is checked at this one first, then at the other,
// so the window is resized once a screen.
let at = 0;

// Checks the screen in view at both sizes and notes every fault under `name`.
async function look(name) {
  seen.push(name);
  const started = Date.now();
  for (let turn = 0; turn < sizes.length; turn++) {
    if (turn > 0) {
      at = (at + 1) % sizes.length;
      await page.setViewportSize(sizes[at]);
      await settle();
    }
    const size = sizes[at];
    if (process.env.HM_SWEEP_SHOTS) {
      await page.screenshot({ path: join(out, `sweep-${name.replace(/[^\w]+/g, '-').toLowerCase()}-${size.width}.png`) });
    }
    // A fault repeated down a list is told once, with its count.
    const found = new Map();
    for (const fault of await screenFaults(page)) {
      found.set(fault, (found.get(fault) ?? 0) + 1);
    }
    for (const [fault, count] of found) {
      faults.push(`${name} at ${size.width}: ${fault}${count > 1 ? ` (×${count})` : ''}`);
      if (process.env.HM_E2E_TRACE) console.error(`fault: ${faults.at(-1)}`);
    }
  }
  if (process.env.HM_E2E_TRACE) console.error(`sweep: ${name} ${Date.now() - started} ms`);
}

// The view switches in `scope` whose label is not among `outer`.
async function switches(scope, outer) {
  const groups = [];
  for (const group of await scope.locator('.segmented[role="group"]').all()) {
    const label = await group.getAttribute('aria-label');
    if (viewGroups.test(label) && !outer.includes(label) && await group.isVisible()) groups.push(label);
  }
  return [...new Set(groups)];
}

// Checks the screen, then every view its switches lead to, and the views inside those.
async function lookAll(name, outer = []) {
  await look(name);
  // Views inside views only under a screen's main switch.
  if (outer.length >= 2 || (outer.length === 1 && !/view$/i.test(outer[0]))) return;
  const scope = (await page.locator('.modal').count()) ? dialog() : page.locator('.frame-body');
  for (const label of await switches(scope, outer)) {
    const group = scope.locator(`.segmented[role="group"][aria-label="${label}"]`).first();
    const buttons = group.locator('button');
    // The view shown first, by its place: a button's text runs its count into its label.
    const first = await buttons.evaluateAll((els) => els.findIndex((el) => el.getAttribute('aria-pressed') === 'true'));
    const count = await buttons.count();
    for (let n = 0; n < count; n++) {
      const button = buttons.nth(n);
      if (await button.getAttribute('aria-pressed') === 'true' || await button.isDisabled()) continue;
      const text = (await button.textContent()).trim();
      if (repeats.test(`${name} › ${text}`)) continue;
      await button.click();
      await settle();
      await lookAll(`${name} › ${text}`, [...outer, label]);
    }
    if (first >= 0 && await group.count()) await buttons.nth(first).click({ timeout: 2000 }).catch(() => {});
    await settle();
  }
}

// Each shown navigation entry not yet visited (the phase's tasks and Home in each phase),
// with its views; `tasksOnly` leaves out the other entries.
async function sweepNav(phase, visited, tasksOnly = false) {
  await primers(phase);
  const entries = nav().locator('button');
  const shown = await entries.evaluateAll((els) => els.map((el) => ({
    label: el.querySelector('span').textContent.trim(), task: el.classList.contains('task'),
  })));
  for (const [index, { label, task }] of shown.entries()) {
    if (tasksOnly && !task && label !== 'Home') continue;
    const key = task || label === 'Home' ? `${phase} ${label}` : label;
    if (visited.has(key)) continue;
    visited.add(key);
    await entries.nth(index).click();
    await settle();
    await primers(`${phase} › ${label}`);
    await lookAll(`${phase} › ${label}`);
  }
}

// A dialog that opens by itself (a first-visit primer) is a screen of its own: each is
// checked and closed.
async function primers(name) {
  for (let n = 0; n < 5 && (await page.locator('.modal').count()); n++) {
    await look(`${name} › ${await dialog().getAttribute('aria-label') ?? 'dialog'}`);
    await closeDialogs();
  }
}

async function closeDialogs() {
  for (let n = 0; n < 10; n++) {
    const open = await page.locator('.modal').count();
    if (!open) return;
    await page.keyboard.press('Escape');
    await page.waitForFunction((count) => document.querySelectorAll('.modal').length < count, open, { timeout: 1000 }).catch(() => {});
  }
}

// With HM_E2E_TRACE, how long each stretch of commands took.
async function timed(what, run) {
  const started = Date.now();
  const result = await run();
  if (process.env.HM_E2E_TRACE) console.error(`sweep: ${what} ${Date.now() - started} ms`);
  return result;
}

// Plays the save on by commands to `phase`.
const playTo = (phase) => timed(`commands to ${phase}`, () => playOn(phase));
async function playOn(phase) {
  for (let step = 0; step < 12; step++) {
    const state = await call('game_state');
    if (state.phase === phase) return resume();
    if (state.phase === 'regular_season' || state.phase === 'postseason') await call('sim', { scope: 'phase' });
    if (state.phase === 'postseason_wrap' && !state.can_advance) {
      const { offers } = await call('evaluation');
      await call('accept_offer', { programId: offers[0].program_id });
    }
    if (state.phase === 'recruiting') {
      while ((await server.invoke('finish_signing')).status !== 200) await call('end_recruiting_week');
    }
    await call('advance');
  }
  assert.fail(`never reached ${phase}`);
}

test('every screen of a career year fits both window sizes', async () => {
  const started = Date.now();
  const visited = new Set();

  // From the main menu, before a career: League Setup's conference editor, on the default league.
  await page.getByRole('button', { name: 'New Game' }).click();
  await page.getByRole('heading', { name: 'League Setup' }).waitFor();
  await page.getByRole('button', { name: 'Next: Rules' }).click();
  await page.getByRole('button', { name: 'Next: Conferences' }).click();
  await page.locator('.realign .dt-wrap tbody tr').first().waitFor();
  await settle();
  await lookAll('League Setup › Conferences');
  await resume();

  // Preseason after the closed seasons: the tasks and Home.
  await sweepNav('Preseason', visited, true);

  // Two weeks into the season: every screen with stats, then a week report and a pregame.
  await call('advance');
  await call('sim', { scope: { to_week: 3 } });
  await resume();
  await sweepNav('Regular Season', visited);
  await navTo('Schedule');
  await page.locator('aside.detail .scorebug').waitFor();
  await lookAll('Regular Season › Schedule › box score');
  await page.locator('.phase-actions').getByRole('button', { name: /^Sim Week \d+$/ }).click();
  const report = page.getByRole('dialog', { name: /^Week \d+ report$/ });
  await report.locator('.wk-foot').waitFor();
  await look('Regular Season › week report');
  await report.locator('.wk-chip').first().click();
  await report.locator('.wk-box .linescore').waitFor();
  await look('Regular Season › week report › box score');
  await closeDialogs();
  await page.locator('.phase-actions').getByRole('button', { name: 'Play Next Game' }).click();
  await page.getByRole('button', { name: 'Play Ball' }).waitFor();
  await look('Regular Season › pregame');
  await page.getByRole('button', { name: 'Play Ball' }).click();
  await page.getByRole('button', { name: 'Sim to End' }).click();
  await page.getByRole('button', { name: 'Staff Finishes It' }).click();
  await page.getByRole('heading', { name: 'Final' }).waitFor();
  await lookAll('Regular Season › Game Day final');

  await playTo('postseason');
  await sweepNav('Postseason', visited);

  // Season Review: its screens, the awards ceremony step by step and its summary.
  await playTo('postseason_wrap');
  visited.add('Awards');
  await sweepNav('Season Review', visited);
  await navTo('Awards');
  const header = page.locator('.page-header');
  await header.getByText('1 of 14').waitFor();
  // The national steps: the single awards, the coach and the three team lists; the
  // conference steps repeat them.
  for (let n = 1; n <= 7; n++) {
    if (n === 1 || n >= 4) await look(`Season Review › Awards › step ${n}`);
    const announce = header.getByRole('button', { name: 'Announce Winner' });
    if (n === 1 && await announce.count()) {
      await announce.click();
      await look(`Season Review › Awards › step ${n} winner`);
    }
    await header.getByRole('button', { name: /^(Next: |All Winners|Skip$)/ }).first().click();
  }
  while (!(await header.getByRole('button', { name: 'Replay' }).count())) {
    await header.getByRole('button', { name: /^(Next: |All Winners|Skip$)/ }).first().click();
    await page.waitForTimeout(100);
  }
  await header.getByRole('button', { name: 'Replay' }).waitFor();
  await lookAll('Season Review › Awards › summary');

  await playTo('program_investment');
  await sweepNav('Budget', visited);
  await playTo('roster_attrition');
  await sweepNav('Roster Turnover', visited);

  // Recruiting, then Signing Day after four weeks run by commands.
  await playTo('recruiting');
  await sweepNav('Recruiting', visited);
  while ((await call('game_state')).recruiting_week < 5) await call('end_recruiting_week');
  await resume();
  await primers('Signing Day');
  await navTo('Recruiting');
  await page.locator('h1', { hasText: 'Signing Day' }).waitFor();
  await settle();
  await primers('Signing Day');
  await lookAll('Signing Day');

  await playTo('class_rankings');
  await sweepNav('Class Rankings', visited);
  await playTo('development');
  await sweepNav('Development', visited);

  if (process.env.HM_E2E_TRACE) console.error(`sweep: ${seen.length} screens in ${Math.round((Date.now() - started) / 1000)} s`);
  assert.deepEqual(errors, []);
  assert.deepEqual(faults, [], `${faults.length} layout faults:\n${faults.join('\n')}`);
});
