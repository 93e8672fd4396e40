// Season Review after the second season closes: the Team Review as the phase page with
// the mandate's verdict, the phase bar on to the National Review, and the History
// screen's Program History with its trend chart over both seasons.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { join } from 'node:path';

import { startServer } from '../support/server.mjs';
import { launch, openPage } from '../support/browser.mjs';
import { makePastSeasons, playToWrapUp } from '../support/pastSeasons.mjs';

const out = (name) => join(import.meta.dirname, '../out', name);
const sizes = [{ width: 1400, height: 900 }, { width: 1280, height: 800 }, { width: 1024, height: 680 }];
let server;
let browser;
let years;


// One whole season, then the second played through to its wrap-up.
before(async () => {
  server = await startServer();
  browser = await launch();
  const { state } = await makePastSeasons(server, 1, 'Two Seasons');
  await playToWrapUp(server);
  years = [state.year - 1, state.year];
});
after(async () => { await browser?.close(); await server?.stop(); });

async function openSave() {
  const { page, errors } = await openPage(browser, server.address);
  await page.getByRole('button', { name: /^Two Seasons/ }).click();
  await page.getByRole('button', { name: 'Load game' }).click();
  await page.locator('.phase-actions').waitFor();
  return { page, errors };
}

async function shoot(page, name, at = null) {
  for (const size of sizes) {
    await page.setViewportSize(size);
    if (at) await at.scrollIntoViewIfNeeded();
    await page.screenshot({ path: out(`${name}-${size.width}.png`) });
  }
  await page.setViewportSize(sizes[0]);
}

test('the Team Review shows the season and its mandate, and the phase bar leads to the National Review', async () => {
  const { page, errors } = await openSave();
  const bar = page.locator('.phase-actions');
  await page.getByRole('heading', { name: 'Team Review' }).waitFor();
  const hero = page.locator('.team-hero');
  await hero.getByText(`${years[1]} season`).waitFor();
  const mandate = hero.locator('dd').first();
  const verdict = (await mandate.locator('.review-chip').textContent()).trim();
  assert.ok(['Met', 'Missed'].includes(verdict), verdict);
  assert.match(await mandate.textContent(), /^(Reach |Make the |Finish in the RPI top )/);
  await page.getByText('Against the field').waitFor();
  assert.equal(await page.locator('.field-block').count(), 3);
  assert.ok((await page.locator('.standout').count()) >= 1);
  await shoot(page, 'team-review');
  await shoot(page, 'team-review-field', page.locator('.field-blocks'));

  await bar.getByRole('button', { name: 'National Review' }).click();
  await page.getByRole('heading', { name: 'National Review' }).waitFor();
  await page.getByText(`${years[1]} National Champion`).waitFor();
  await shoot(page, 'national-review');
  const status = page.getByText(/^\d+ of \d+ schools$/);
  const [, total] = (await status.textContent()).match(/of (\d+)/);
  assert.equal(Number(total), 50);
  assert.equal(await page.locator('.national-table tbody tr').count(), 50);
  assert.equal(await page.locator('.national-table tbody tr[aria-selected="true"]').count(), 1);
  // The select closes when the page scrolls: bring it into view first, then open it.
  const finish = page.getByRole('button', { name: 'All finishes' });
  await finish.scrollIntoViewIfNeeded();
  await page.waitForTimeout(300);
  await finish.click();
  await page.getByRole('listbox', { name: 'Postseason finish' }).waitFor();
  // The third choice keeps the teams that reached the final series, whatever the save calls it.
  await page.getByRole('option').nth(2).click();
  assert.match(await status.textContent(), /^[1-9] of 50 schools$/);
  await shoot(page, 'national-review-table', page.locator('.national-table'));
  await page.getByRole('button', { name: 'Clear filters' }).click();
  await page.getByText('50 of 50 schools').waitFor();
  // Conference Summary comes next; until its screen is there the bar offers the phase's own advance.
  await bar.getByRole('button', { name: /^(Conference Summary|Continue to Budget)$/ }).waitFor();
  assert.deepEqual(errors, []);
  await page.close();
});

const axis = (chart) => chart.locator('text.axis-label').allTextContents();

test('Program History draws both seasons with the trend axes of each measure', async () => {
  const { page, errors } = await openSave();
  await page.locator('nav').getByRole('button', { name: 'History' }).click();
  await page.getByRole('group', { name: 'History view' }).getByRole('button', { name: 'Program History' }).click();
  const body = page.locator('.program-history');
  await body.locator('.program-seasons tbody tr').first().waitFor();
  assert.deepEqual(await body.locator('.program-seasons tbody tr td:first-child').allTextContents(), years.map(String).reverse());

  const chart = body.locator('.chart.trend');
  await chart.locator('svg').waitFor();
  const wins = await axis(chart);
  // The year labels run oldest first after the value ticks.
  assert.deepEqual(wins.slice(-2), years.map(String));
  const ticks = wins.slice(0, -2).map(Number);
  assert.equal(ticks[0], 0);
  assert.ok(ticks.length >= 2 && ticks.every((t, i) => t === i * 10), wins.join(' '));
  assert.match(await chart.getAttribute('aria-label'), /^Wins by season: /);

  const metric = page.getByRole('group', { name: 'Trend metric' });
  await metric.getByRole('button', { name: 'RPI' }).click();
  await chart.and(page.locator('[aria-label^="RPI rank by season"]')).waitFor();
  const rpi = (await axis(chart)).slice(0, -2).map(Number);
  assert.equal(rpi[0], 1);
  assert.ok(rpi.slice(1).every((t, i) => t === (i + 1) * 50), rpi.join(' '));

  await metric.getByRole('button', { name: 'Prestige' }).click();
  await chart.and(page.locator('[aria-label^="Prestige by season"]')).waitFor();
  assert.deepEqual((await axis(chart)).slice(0, -2), ['0', '25', '50', '75', '100']);

  await page.getByRole('list', { name: 'All-time honors by award' }).waitFor();
  assert.equal(await page.getByRole('list', { name: 'All-time honors by award' }).locator('li').count(), 12);
  await shoot(page, 'program-history');
  await shoot(page, 'program-history-trend', chart);
  assert.deepEqual(errors, []);
  await page.close();
});
