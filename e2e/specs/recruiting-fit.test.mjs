// The recruit tables at the two smallest window sizes, in a new game's first recruiting year
// on the default league: in week 3, with pitches made, the Board and Targets keep each name's
// first twelve characters beside its "Pitched" or "2 pitches" flag; on Signing Day Your Leads,
// Waiting On and the Board keep names and schools readable with no column behind a scroll;
// Class Rankings keeps its columns to their content. A recruit selected on the board
// measures no column again and reads no layout.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { join } from 'node:path';

import { startServer } from '../support/server.mjs';
import { launch, openPage } from '../support/browser.mjs';
import { newCareer } from '../support/newCareer.mjs';
import { screenFaults } from '../support/shots.mjs';

const out = join(import.meta.dirname, '../out');
const sizes = [{ width: 1280, height: 800 }, { width: 1024, height: 680 }];
let server;
let browser;
let page;
let errors;

const call = (name, args) => server.call(name, args);

before(async () => {
  server = await startServer();
  browser = await launch();
  await newCareer(server, 'Recruiting Fit');
  let state = await call('game_state');
  for (let step = 0; step < 12 && state.phase !== 'recruiting'; step++) {
    if (state.phase === 'postseason_wrap' && !state.can_advance) {
      const { offers } = await call('evaluation');
      await call('accept_offer', { programId: offers[0].program_id });
    }
    const playing = state.phase === 'regular_season' || state.phase === 'postseason';
    state = playing && !state.can_advance ? await call('sim', { scope: 'phase' }) : await call('advance');
  }
  assert.equal(state.phase, 'recruiting');
  // The staff pitches weeks 1 to 3, so the board carries both kinds of flag.
  for (let week = 1; week <= 3; week++) {
    await call('auto_recruit_week');
    if (week < 3) await call('end_recruiting_week');
  }
  await call('close_save');
});
after(async () => { await browser?.close(); await server?.stop(); });

// Opens the save afresh in a new page, past the stage's primer.
async function reopen() {
  if (page) {
    assert.deepEqual(errors, []);
    await page.close();
  }
  ({ page, errors } = await openPage(browser, server.address, sizes[0]));
  await page.getByRole('button', { name: 'Continue' }).click();
  await page.locator('.phase-actions').waitFor();
  const primer = page.getByRole('dialog');
  await primer.waitFor();
  await primer.getByRole('button', { name: 'Close' }).click();
  await primer.waitFor({ state: 'detached' });
}

const showView = async (name) => {
  await page.locator('.rec-views').getByRole('button', { name: new RegExp(`^${name}`) }).click();
  await page.locator('.rec-table tbody tr').first().waitFor();
};

// Every view at both sizes: the table's and the page's faults, and the flags the view is
// expected to carry shown beside the names (so that a fit without them cannot pass).
async function checkViews(stage, views) {
  const faults = [];
  for (const { name, tags } of views) {
    await page.setViewportSize(sizes[0]);
    await showView(name);
    for (const size of sizes) {
      await page.setViewportSize(size);
      await page.waitForTimeout(250);
      await page.screenshot({ path: join(out, `recruiting-fit-${stage}-${name.toLowerCase().replace(/ /g, '-')}-${size.width}.png`) });
      const at = `${stage} ${name} at ${size.width}`;
      for (const fault of await screenFaults(page)) faults.push(`${at}: ${fault}`);
      const shown = await page.locator('.rec-table .dt-tag').evaluateAll((els) => els.filter((el) => el.getClientRects().length > 0).length);
      if (tags && shown === 0) faults.push(`${at}: no flag shows beside a name`);
    }
  }
  assert.deepEqual(faults, []);
}

test('in week 3 the Board and Targets keep the names readable beside their flags', async () => {
  await reopen();
  await checkViews('week-3', [{ name: 'Targets', tags: true }, { name: 'Board', tags: true }]);
});

test('selecting a recruit on the board measures no column again and reads no layout', async () => {
  await page.setViewportSize(sizes[1]);
  await showView('Board');
  await page.locator('.recruit-card h2').waitFor();
  await page.waitForTimeout(300);
  // Every read that makes the browser lay the page out, counted from here on.
  await page.evaluate(() => {
    const reads = (window.__layoutReads = { th: 0, other: [] });
    const gbcr = Element.prototype.getBoundingClientRect;
    Element.prototype.getBoundingClientRect = function () {
      if (this.matches('.dt-wrap th')) reads.th++;
      else reads.other.push(`getBoundingClientRect ${this.className}`);
      return gbcr.call(this);
    };
    for (const [proto, names] of [
      [HTMLElement.prototype, ['offsetWidth', 'offsetHeight', 'offsetTop', 'offsetLeft']],
      [Element.prototype, ['clientWidth', 'clientHeight', 'scrollWidth', 'scrollHeight']],
    ]) {
      for (const name of names) {
        const { get } = Object.getOwnPropertyDescriptor(proto, name);
        Object.defineProperty(proto, name, { get() { reads.other.push(`${name} ${this.className}`); return get.call(this); } });
      }
    }
  });
  const fit = () => page.locator('.rec-table').evaluate((wrap) => ({
    narrow: wrap.getAttribute('data-narrow'),
    widths: [...wrap.querySelectorAll('thead th')].map((th) => th.style.width).join(','),
  }));
  const was = await fit();
  for (const n of [3, 5, 2]) {
    const row = page.locator('.rec-table tbody tr').nth(n);
    const name = (await row.locator('.rc-name-text').textContent()).trim();
    await row.click();
    await page.locator('.recruit-card h2', { hasText: name.split(' ').pop() }).waitFor();
    await page.waitForTimeout(100);
  }
  const reads = await page.evaluate(() => window.__layoutReads);
  assert.equal(reads.th, 0, 'the table measured its header cells again');
  assert.deepEqual(reads.other, []);
  assert.deepEqual(await fit(), was);
});

test('on Signing Day Your Leads, Waiting On and the Board keep names and schools readable', async () => {
  await page.close();
  page = null;
  for (let week = 3; (await call('game_state')).recruiting_week < 5; week++) {
    assert.ok(week < 6);
    await call('end_recruiting_week');
  }
  await call('close_save');
  await reopen();
  await checkViews('signing-day', [{ name: 'Your Leads' }, { name: 'Waiting On' }, { name: 'Board', tags: true }]);
});

test('Class Rankings shows every class with its columns as wide as their content', async () => {
  await page.close();
  page = null;
  for (let week = 0; (await server.invoke('finish_signing')).status !== 200; week++) {
    assert.ok(week < 40, 'signing never finishes');
    await call('end_recruiting_week');
  }
  while ((await call('game_state')).phase !== 'class_rankings') await call('advance');
  await call('close_save');
  ({ page, errors } = await openPage(browser, server.address, sizes[0]));
  await page.getByRole('button', { name: 'Continue' }).click();
  const table = page.locator('.section', { hasText: 'Every class' }).locator('table');
  await table.locator('tbody tr').first().waitFor();
  const faults = [];
  for (const size of sizes) {
    await page.setViewportSize(size);
    await page.waitForTimeout(250);
    for (const fault of await screenFaults(page)) faults.push(`${size.width}: ${fault}`);
  }
  assert.deepEqual(faults, []);
  // The star counts take their digits' width, which leaves the top signee his column.
  await page.setViewportSize(sizes[0]);
  await page.waitForTimeout(250);
  const heads = await table.locator('thead th').evaluateAll((ths) => ths.filter((th) => th.offsetWidth > 0).map((th) => th.textContent.trim()));
  assert.deepEqual(heads.filter((h) => /★|Top Signee/.test(h)), ['5★', '4★', '3★', '2★', '1★', 'Top Signee']);
  assert.deepEqual(errors, []);
});
