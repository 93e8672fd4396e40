// The wide tables at the two smallest window sizes, on the default league with a closed season and
// stats in the live one: the page never scrolls sideways, no table hides a column behind
// its own sideways scroll, and no cell is cut without an ellipsis. The Lineup's drag grip
// keeps to its own column, clear of the batting-order number. A table reads no layout on a
// render that changes neither its box, its columns nor its rows, and fits again at a new width.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';

import { startServer } from '../support/server.mjs';
import { launch, openPage } from '../support/browser.mjs';
import { makePastSeasons } from '../support/pastSeasons.mjs';
import { checkFit } from '../support/shots.mjs';

const sizes = [{ width: 1280, height: 800 }, { width: 1024, height: 680 }];
let server;
let browser;
let conference;

const call = (name, args) => server.call(name, args);
const nav = (page, name) => page.locator('.side-nav, .top-nav').getByRole('button', { name, exact: true }).first().click();
const view = (page, group, name) => page.getByRole('group', { name: group }).getByRole('button', { name, exact: true }).click();

before(async () => {
  server = await startServer();
  browser = await launch();
  const { programId } = await makePastSeasons(server, 1, 'Wide Tables', { full: true });
  await call('open_save', { id: (await call('list_saves'))[0].id });
  conference = (await call('list_programs')).find((p) => p.id === programId)?.conference;
  await call('advance');
  await call('sim', { scope: { to_week: 3 } });
  await call('close_save');
});
after(async () => { await browser?.close(); await server?.stop(); });

async function load(page) {
  await page.getByRole('button', { name: /^Wide Tables/ }).click();
  await page.getByRole('button', { name: 'Load game' }).click();
  await page.locator('.phase-actions').waitFor();
}

// Each screen is opened from the one before it; `ready` is what shows once its data is in.
const screens = [
  {
    name: 'lineup',
    open: (page) => nav(page, 'Lineup'),
    ready: (page) => page.locator('.lu-order.with-stats .lu-order-row:not(.head)').first(),
  },
  {
    name: 'schedule',
    open: (page) => nav(page, 'Schedule'),
    ready: (page) => page.getByRole('checkbox').first(),
  },
  {
    name: 'timeline',
    open: async (page) => { await nav(page, 'History'); await view(page, 'History view', 'Timeline'); },
    ready: (page) => page.getByRole('columnheader', { name: 'Champion' }),
  },
  {
    name: 'honour-roll',
    open: (page) => view(page, 'Champions scope', 'Conference'),
    ready: (page) => page.getByRole('columnheader', { name: 'Deepest run' }),
  },
  {
    name: 'ledger',
    open: (page) => view(page, 'History view', 'League'),
    ready: (page) => page.locator('.history-ledger tbody tr').first(),
  },
  {
    name: 'conference-history',
    open: async (page) => {
      await page.locator('.sidebar').getByRole('button', { name: conference, exact: true }).click();
      await view(page, 'Conference view', 'History');
    },
    ready: (page) => page.getByRole('columnheader', { name: 'Deepest run' }),
  },
  {
    name: 'ratings',
    open: async (page) => { await nav(page, 'Leaderboards'); await view(page, 'Stat group', 'Ratings'); },
    ready: (page) => page.locator('.player-ratings-table tbody tr').first(),
  },
];

// Runs in the page before its own scripts: counts the layout reads made on a table wrapper
// marked `data-watch` or on anything inside it.
function countTableReads() {
  const counts = { reads: 0 };
  window.hmTableReads = counts;
  const watched = (el) => el instanceof Element && el.closest('.dt-wrap[data-watch]') !== null;
  const method = (proto, name) => {
    const read = proto[name];
    proto[name] = function (...args) {
      if (watched(this)) counts.reads++;
      return read.apply(this, args);
    };
  };
  const getter = (proto, name) => {
    const d = Object.getOwnPropertyDescriptor(proto, name);
    Object.defineProperty(proto, name, {
      ...d,
      get() {
        if (watched(this)) counts.reads++;
        return d.get.call(this);
      },
    });
  };
  method(Element.prototype, 'getBoundingClientRect');
  method(Element.prototype, 'getClientRects');
  getter(Element.prototype, 'scrollWidth');
  getter(Element.prototype, 'clientWidth');
  getter(HTMLElement.prototype, 'offsetWidth');
}

async function checkSizes(page, name) {
  for (const size of sizes) {
    await page.setViewportSize(size);
    await page.waitForTimeout(250);
    await checkFit(page, name, size);
  }
}

test('the wide tables fit the window with a closed season and stats in the live one', async () => {
  const { page, errors } = await openPage(browser, server.address, sizes[0]);
  await load(page);
  // Every screen is looked at before the test fails, so one run names all the faults.
  const faults = [];
  for (const screen of screens) {
    await page.setViewportSize(sizes[0]);
    await screen.open(page);
    await screen.ready(page).waitFor();
    await checkSizes(page, screen.name).catch((fault) => faults.push(fault.message.split('\n')[0]));
  }
  assert.deepEqual(faults, []);
  assert.deepEqual(errors, []);
  await page.close();
});

test('the Lineup grip stays clear of the batting-order number', async () => {
  const { page, errors } = await openPage(browser, server.address, sizes[0]);
  await load(page);
  await nav(page, 'Lineup');
  await page.locator('.lu-order-row:not(.head)').first().waitFor();
  for (const size of sizes) {
    await page.setViewportSize(size);
    await page.waitForTimeout(200);
    // The grip's drawing (its box or whatever spills out of it) ends before the number's digits begin.
    const overlaps = await page.locator('.lu-order-row:not(.head)').evaluateAll((rows) => rows.map((row) => {
      const grip = row.querySelector('.lu-grip');
      const number = grip.nextElementSibling;
      const range = document.createRange();
      range.selectNodeContents(number);
      const gripRight = grip.getBoundingClientRect().left + Math.max(grip.scrollWidth, grip.getBoundingClientRect().width);
      return gripRight - range.getBoundingClientRect().left;
    }).filter((over) => over > 0));
    assert.deepEqual(overlaps, [], `at ${size.width} the grip runs over the number`);
  }
  assert.deepEqual(errors, []);
  await page.close();
});

test('after the season the Schedule keeps Result and Record in view', async () => {
  await call('open_save', { id: (await call('list_saves'))[0].id });
  for (let step = 0; step < 4 && (await call('game_state')).phase !== 'postseason_wrap'; step++) {
    const { phase } = await call('game_state');
    if (phase === 'regular_season' || phase === 'postseason') await call('sim', { scope: 'phase' });
    if ((await call('game_state')).phase !== 'postseason_wrap') await call('advance');
  }
  await call('close_save');
  const { page, errors } = await openPage(browser, server.address, sizes[0]);
  await load(page);
  await nav(page, 'Schedule');
  await page.getByRole('columnheader', { name: 'Record' }).waitFor();
  await checkSizes(page, 'schedule-closed');
  assert.deepEqual(errors, []);
  await page.close();
});

test('League Setup keeps its Edit column in view', async () => {
  const { page, errors } = await openPage(browser, server.address, sizes[0]);
  await page.getByRole('button', { name: 'New Game' }).click();
  await page.getByRole('heading', { name: 'League Setup' }).waitFor();
  await page.getByRole('button', { name: 'Next: Rules' }).click();
  await page.getByRole('button', { name: 'Next: Conferences' }).click();
  await page.getByRole('button', { name: /^Edit / }).first().waitFor();
  await checkSizes(page, 'league-setup');
  assert.deepEqual(errors, []);
  await page.close();
});

test('a table reads no layout when a row is chosen, and fits again at a new window width', async () => {
  const page = await browser.newPage({ viewport: sizes[0] });
  const errors = [];
  page.on('pageerror', (e) => errors.push(e));
  await page.addInitScript(countTableReads);
  await page.goto(server.address);
  await load(page);
  // From `watch` on, the reads on the table's wrapper and the fits written to it (its steps,
  // its header cells' widths) are counted.
  const watch = (wrap) => page.evaluate((selector) => {
    document.querySelector('[data-watch]')?.removeAttribute('data-watch');
    const wrap = document.querySelector(selector);
    wrap.setAttribute('data-watch', '');
    window.hmTableReads.reads = 0;
    window.hmTableFits = 0;
    new MutationObserver((records) => { window.hmTableFits += records.length; })
      .observe(wrap, { attributes: true, attributeFilter: ['data-narrow', 'data-measure', 'style'], subtree: true });
  }, wrap);
  const counts = () => page.evaluate(() => ({ reads: window.hmTableReads.reads, fits: window.hmTableFits }));
  const frames = () => page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));

  // Another team chosen in the standings: the table draws again with the same box, columns and rows.
  await nav(page, 'Standings');
  const standings = page.locator('.standings-table');
  await standings.locator('tbody tr.selected').waitFor();
  const choose = async () => {
    const other = await standings.locator('tbody tr:not(.selected)').first().getAttribute('data-key');
    await page.evaluate((key) => document.querySelector(`.standings-table tr[data-key="${key}"]`).click(), other);
    await standings.locator(`tbody tr.selected[data-key="${other}"]`).waitFor();
    await frames();
    await page.waitForTimeout(300);
  };
  // The odds cells settle a moment after they come in, and the table fits them then (it has
  // outgrown its box); the choice after that is the one counted.
  await page.waitForFunction(() => {
    const now = document.querySelector('.standings-table').getAttribute('data-narrow');
    const settled = window.hmLastSteps === now;
    window.hmLastSteps = now;
    return settled;
  }, null, { polling: 700 });
  await watch('.standings-table');
  await choose();
  const chosen = await counts();
  assert.deepEqual(chosen, { reads: 0, fits: 0 }, `choosing a row measured or fitted the table again: ${JSON.stringify(chosen)}`);

  // The ratings board is too wide for a window narrower still than the smallest one laid out
  // for: the narrower width takes steps that the wider one undoes, and the table is never cut.
  await nav(page, 'Leaderboards');
  await view(page, 'Stat group', 'Ratings');
  const ratings = page.locator('.player-ratings-table');
  await ratings.locator('tbody tr').first().waitFor();
  await page.waitForTimeout(300);
  const steps = () => ratings.getAttribute('data-narrow');
  const wide = await steps();
  await watch('.player-ratings-table');
  await page.setViewportSize({ width: 900, height: 680 });
  await frames();
  await page.waitForTimeout(300);
  assert.ok((await counts()).fits > 0, 'the table was not fitted to the smaller window');
  assert.notEqual(await steps(), wide);
  assert.equal(await ratings.evaluate((el) => el.scrollWidth - el.clientWidth), 0);
  await page.setViewportSize(sizes[0]);
  await frames();
  await page.waitForTimeout(300);
  assert.equal(await steps(), wide);
  assert.deepEqual(errors, []);
  await page.close();
});
