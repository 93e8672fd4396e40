// The stats and player pages on a save whose first season has closed: the Stats screen's
// sorting and rate rules, and the player profile opened from a player link.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { join } from 'node:path';

import { startServer } from '../support/server.mjs';
import { launch, openPage } from '../support/browser.mjs';
import { makeClosedSeason } from '../support/closedSeason.mjs';

const out = join(import.meta.dirname, '../out');
const sizes = [{ width: 1024, height: 680 }, { width: 1280, height: 800 }, { width: 1400, height: 900 }];
let server;
let browser;

before(async () => {
  server = await startServer();
  browser = await launch();
  await makeClosedSeason(server);
});
after(async () => { await browser?.close(); await server?.stop(); });

async function start(viewport) {
  const opened = await openPage(browser, server.address, viewport);
  await opened.page.getByRole('button', { name: 'Continue' }).click();
  await opened.page.locator('.phase-actions').waitFor();
  return opened;
}

const columnTexts = (table, label) =>
  table.evaluate((el, label) => {
    const heads = [...el.querySelectorAll('thead th')].map((th) => th.textContent.replace(/[^\x20-\x7e]/g, '').trim());
    const at = heads.indexOf(label);
    return [...el.querySelectorAll('tbody tr')].map((tr) => tr.children[at]?.textContent.trim());
  }, label);

test('the Stats screen sorts its columns and shows each group and detail', async () => {
  const { page, errors } = await start(sizes[2]);
  await page.getByRole('button', { name: 'Stats', exact: true }).click();
  const table = page.locator('main table');
  await table.locator('tbody tr').first().waitFor();

  // Batting starts by PA, most first; a click on AVG sorts by the quotient.
  const pa = (await columnTexts(table, 'PA')).map(Number);
  assert.deepEqual(pa, [...pa].sort((a, b) => b - a));
  await table.locator('thead th', { hasText: /^AVG$/ }).click();
  await table.locator('thead th[aria-sort]', { hasText: /^AVG/ }).waitFor();
  const avgs = (await columnTexts(table, 'AVG')).filter((t) => t !== '---').map(Number);
  const sorted = [...avgs].sort((a, b) => a - b);
  assert.ok(
    JSON.stringify(avgs) === JSON.stringify(sorted) || JSON.stringify(avgs) === JSON.stringify([...sorted].reverse()),
    `AVG not sorted: ${avgs}`,
  );
  for (const size of sizes) {
    await page.setViewportSize(size);
    await page.screenshot({ path: join(out, `stats-batting-${size.width}.png`) });
  }

  await page.getByRole('group', { name: 'Stat detail' }).getByRole('button', { name: 'Advanced' }).click();
  await table.locator('thead th', { hasText: /^BABIP$/ }).waitFor();
  await page.getByRole('group', { name: 'Stat group' }).getByRole('button', { name: 'Pitching' }).click();
  await table.locator('thead th', { hasText: /^FIP$/ }).waitFor();
  const ips = await columnTexts(table, 'IP');
  const outs = ips.map((t) => { const [w, f] = t.split('.').map(Number); return w * 3 + f; });
  assert.deepEqual(outs, [...outs].sort((a, b) => b - a), 'pitching starts by IP, most first');
  await page.setViewportSize(sizes[0]);
  await page.screenshot({ path: join(out, 'stats-pitching-1024.png') });

  await page.getByRole('group', { name: 'Stat group' }).getByRole('button', { name: 'Fielding' }).click();
  assert.equal(await page.getByRole('group', { name: 'Stat detail' }).count(), 0);
  await table.locator('thead th', { hasText: /^Frm$/ }).waitFor();
  const frame = await table.evaluate((el) => {
    const heads = [...el.querySelectorAll('thead th')].map((th) => th.textContent.replace(/[^\x20-\x7e]/g, '').trim());
    const [pos, frm] = [heads.indexOf('Pos'), heads.indexOf('Frm')];
    return [...el.querySelectorAll('tbody tr')].map((tr) => [tr.children[pos].textContent.trim(), tr.children[frm].textContent.trim()]);
  });
  assert.ok(frame.some(([pos]) => pos === 'C'));
  for (const [pos, frm] of frame) assert.equal(frm === '', pos !== 'C', `Frm on a ${pos} row: "${frm}"`);
  const clipped = await page.locator('main').evaluate((el) => el.scrollWidth > el.clientWidth);
  assert.equal(clipped, false, 'the page scrolls sideways at 1024');
  assert.deepEqual(errors, []);
  await page.close();
});

test('a player link opens the profile with its career views and game log', async () => {
  const { page, errors } = await start(sizes[2]);
  await page.getByRole('button', { name: 'Stats', exact: true }).click();
  const first = page.locator('main table tbody tr').first();
  const name = (await first.locator('.player-link').first().textContent()).trim();
  await first.locator('.player-link').first().click();
  const dialog = page.getByRole('dialog', { name });
  await dialog.locator('.profile-head').waitFor();
  await dialog.getByText('Bats / Throws').waitFor();
  const views = dialog.getByRole('group', { name: 'Career stats' });
  await views.getByRole('button', { name: 'Advanced' }).click();
  await dialog.locator('thead th', { hasText: /^ISO$/ }).waitFor();
  assert.equal(await page.evaluate(() => localStorage.getItem('profile.careerTab')), 'advanced');
  const log = dialog.locator('section', { has: page.locator('.eyebrow', { hasText: 'Game log' }) });
  await log.locator('tbody tr').first().waitFor();
  // The last group is selected first; stepping back selects the one before it.
  const weeks = log.locator('.gamelog-week');
  assert.equal(await weeks.last().getAttribute('aria-pressed'), 'true');
  const groups = await weeks.count();
  await log.getByRole('button', { name: 'Previous week' }).click();
  await log.locator('.gamelog-week[aria-pressed="true"]', { hasText: await weeks.nth(groups - 2).locator('b').textContent() }).waitFor();
  assert.equal(await weeks.nth(groups - 2).getAttribute('aria-pressed'), 'true');
  for (const size of sizes) {
    await page.setViewportSize(size);
    await page.screenshot({ path: join(out, `profile-${size.width}.png`) });
  }
  await page.keyboard.press('Escape');
  await dialog.waitFor({ state: 'detached' });
  assert.deepEqual(errors, []);
  await page.close();
});
