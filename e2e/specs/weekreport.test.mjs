// The week report opens by itself after a simulated week and again after the rest of the
// regular season, at the window sizes the game runs at.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { join } from 'node:path';

import { startServer } from '../support/server.mjs';
import { launch, openPage } from '../support/browser.mjs';

const out = join(import.meta.dirname, '../out');
const sizes = [{ width: 1400, height: 900 }, { width: 1280, height: 800 }, { width: 1024, height: 680 }];
let server;
let browser;

async function ok(name, args = {}) {
  const reply = await server.invoke(name, args);
  assert.equal(reply.status, 200, `${name}: ${JSON.stringify(reply.body)}`);
  return reply.body;
}

before(async () => {
  server = await startServer();
  browser = await launch();
  const fifty = await ok('universe_detail', { id: 'builtin-fifty' });
  await ok('create_save', { name: 'Report Season', universe: fifty, rules: { field: 16 } });
  const program = (await ok('list_programs'))[0];
  await ok('choose_program', { programId: program.id, firstName: 'Pat', lastName: 'Rowan', recruiting: 40, scouting: 30, development: 30 });
  await ok('advance');
  // Into conference play: the next sim completes week 8.
  await ok('sim', { scope: { to_week: 8 } });
  await ok('close_save');
});
after(async () => { await browser?.close(); await server?.stop(); });

// The sections fade in one after another; a screenshot waits for the last.
const entered = (page) => page.waitForFunction(() => document.getAnimations().every((a) => a.playState !== 'running'));

test('a simulated week opens its report; the rest of the season opens one that leads to the postseason', async () => {
  const { page, errors } = await openPage(browser, server.address);
  await page.getByRole('button', { name: /^Report Season/ }).click();
  await page.getByRole('button', { name: 'Load game' }).click();
  const bar = page.locator('.phase-actions');
  await bar.waitFor();
  // Loading a save that has played weeks opens nothing.
  await page.waitForLoadState('networkidle');
  assert.equal(await page.getByRole('dialog').count(), 0);

  await bar.getByRole('button', { name: 'Sim Week 8', exact: true }).click();
  const report = page.getByRole('dialog', { name: 'Week 8 report' });
  await report.locator('.wk-foot').waitFor();
  assert.match(await report.locator('.wk-band .eyebrow').textContent(), /^Week 8( · \w+)?$/);
  const tiles = await report.locator('.tiles .stat .label').allTextContents();
  assert.equal(tiles.length, 4);
  assert.deepEqual([tiles[0], tiles[2]], ['RPI', 'Field odds']);
  assert.match(tiles[3], /^Mandate/);
  const chips = report.locator('.wk-chip');
  assert.ok((await chips.count()) > 0, 'no result chips');
  assert.match(await chips.first().textContent(), /^\w{3}[WL]\d+-\d+$/);
  const race = report.locator('.wk-race tbody tr');
  assert.ok((await race.count()) >= 4, 'no conference race');
  assert.equal(await report.locator('.wk-race tr.mine').count(), 1);
  await report.getByRole('button', { name: 'Week 9', exact: true }).waitFor();
  // The season's hint waits until the report is closed: no toast covers the dialog.
  assert.equal(await page.locator('.toast').count(), 0, 'a toast over the report');

  // A chip opens its game's line score under the results.
  await chips.first().click();
  await report.locator('.wk-box .linescore').waitFor();

  for (const size of sizes) {
    await page.setViewportSize(size);
    await entered(page);
    const sideways = await report.evaluate((el) => el.scrollWidth > el.clientWidth);
    assert.equal(sideways, false, `the report scrolls sideways at ${size.width}`);
    const [table, column] = await Promise.all([
      report.locator('.wk-race table').boundingBox(),
      report.locator('.wk-race').boundingBox(),
    ]);
    assert.ok(table.x + table.width <= column.x + column.width + 1, `race table cut at ${size.width}`);
    await page.screenshot({ path: join(out, `week-report-${size.width}.png`) });
  }
  // After the click on the chip, Enter still closes the report.
  await page.keyboard.press('Enter');
  await report.waitFor({ state: 'detached' });
  assert.equal(await page.locator('.toast', { hasText: /overall/ }).count(), 0, 'the report stands in for the result toast');

  // The rest of the season in one sim: one report for every week left, ending in the postseason.
  await bar.getByRole('button', { name: 'More sims' }).click();
  await page.getByRole('option', { name: /^Sim to End of Season/ }).click();
  const rest = page.getByRole('dialog', { name: 'Weeks 9–99 report' });
  await rest.locator('.wk-foot').waitFor({ timeout: 180000 });
  assert.match(await rest.locator('.wk-band .eyebrow').textContent(), /^Weeks 9–\d+/);
  await rest.getByText('Regular season complete').waitFor();
  await entered(page);
  await page.screenshot({ path: join(out, 'week-report-last.png') });
  await rest.getByRole('button', { name: 'Postseason', exact: true }).click();
  await rest.waitFor({ state: 'detached' });
  await bar.getByRole('button', { name: 'Start Postseason' }).waitFor();
  assert.deepEqual(errors, []);
  await page.close();
});
