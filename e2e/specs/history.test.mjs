// The History screen as a new player meets it: empty before the first season closes,
// then, after three played seasons, the Timeline, League, Hometowns and Awards views.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { join } from 'node:path';

import { startServer } from '../support/server.mjs';
import { launch, openPage } from '../support/browser.mjs';
import { makePastSeasons } from '../support/pastSeasons.mjs';

const out = (name) => join(import.meta.dirname, '../out', name);
const sizes = [{ width: 1400, height: 900 }, { width: 1280, height: 800 }, { width: 1024, height: 680 }];
let server;
let browser;

async function call(name, args = {}) {
  const { status, body } = await server.invoke(name, args);
  assert.equal(status, 200, `${name}: ${JSON.stringify(body)}`);
  return body;
}

before(async () => {
  server = await startServer();
  browser = await launch();
  const fifty = await call('universe_detail', { id: 'builtin-fifty' });
  await call('create_save', { name: 'Fresh Start', universe: fifty, rules: { field: 16 } });
  const program = (await call('list_programs'))[0];
  await call('choose_program', { programId: program.id, firstName: 'Pat', lastName: 'Rowan', recruiting: 40, scouting: 30, development: 30 });
  await call('close_save');
  await makePastSeasons(server, 3, 'Three Seasons');
});
after(async () => { await browser?.close(); await server?.stop(); });

async function openHistory(save) {
  const { page, errors } = await openPage(browser, server.address);
  await page.getByRole('button', { name: new RegExp(`^${save}`) }).click();
  await page.getByRole('button', { name: 'Load game' }).click();
  await page.locator('.phase-actions').waitFor();
  await page.locator('nav').getByRole('button', { name: 'History' }).click();
  await page.getByRole('heading', { name: 'History' }).waitFor();
  return { page, errors, view: (name) => page.getByRole('group', { name: 'History view' }).getByRole('button', { name }).click() };
}

async function shoot(page, name) {
  for (const size of sizes) {
    await page.setViewportSize(size);
    await page.screenshot({ path: out(`history-${name}-${size.width}.png`) });
  }
  await page.setViewportSize(sizes[0]);
}

const tile = (page, label) => page.locator('.stat', { has: page.locator('.label', { hasText: new RegExp(`^${label}$`) }) });

test('a new save has no completed seasons', async () => {
  const { page, errors, view } = await openHistory('Fresh Start');
  await page.getByText('No completed seasons').waitFor();
  assert.equal(await page.getByRole('group', { name: 'Champions scope' }).count(), 0);
  await view('League');
  await page.getByText('No completed seasons').waitFor();
  await view('Awards');
  await page.getByText('No awards yet').waitFor();
  await view('Hometowns');
  await page.getByRole('img', { name: /^Hometowns of \d+ / }).waitFor();
  await shoot(page, 'empty');
  assert.deepEqual(errors, []);
  await page.close();
});

test('three closed seasons fill the Timeline, League, Hometowns and Awards views', async () => {
  const { page, errors, view } = await openHistory('Three Seasons');
  const body = page.locator('.page');

  // Timeline: one row a season, newest first, with its tiles.
  await body.getByRole('columnheader', { name: 'Champion' }).waitFor();
  assert.deepEqual(await body.locator('.dt tbody tr td:first-child').allTextContents(), ['2029', '2028', '2027']);
  assert.match(await tile(page, 'Seasons').textContent(), /3$/);
  assert.match(await tile(page, 'Different champions').textContent(), /[123]$/);
  assert.equal(await body.locator('.dt tbody tr').filter({ hasText: /\d-\d/ }).count(), 3);
  await shoot(page, 'timeline');

  // The user's conference honour roll.
  await page.getByRole('group', { name: 'Champions scope' }).getByRole('button', { name: 'Conference' }).click();
  await body.getByRole('columnheader', { name: 'Deepest run' }).waitFor();
  assert.equal(await body.locator('.dt tbody tr').count(), 3);
  await shoot(page, 'conference');

  // League: every program over three seasons; the search narrows it.
  await view('League');
  await page.getByText('50 programs · 3 seasons').waitFor();
  assert.equal(await body.locator('.dt tbody tr').count(), 50);
  assert.equal(await body.locator('.dt tbody tr.selected').count(), 1);
  await shoot(page, 'league');
  const chosen = (await body.locator('.dt tbody tr').first().locator('td').first().textContent()).trim();
  await page.getByRole('searchbox', { name: 'School' }).fill(chosen);
  await page.getByText(/^\d programs? · 3 seasons$/).waitFor();
  await page.getByRole('searchbox', { name: 'School' }).fill('no such school');
  await page.getByText('No matching programs').waitFor();

  // Hometowns: the map draws a dot per town; the roster span keeps fewer players or as many.
  await view('Hometowns');
  const map = page.getByRole('img', { name: /^Hometowns of \d+ / });
  await map.waitFor();
  assert.ok(await map.locator('circle.map-town').count() > 5);
  const players = async () => Number(await tile(page, 'Players').locator('.value').textContent());
  const all = await players();
  await shoot(page, 'hometowns');
  await page.getByRole('group', { name: 'Span' }).getByRole('button', { name: 'Roster' }).click();
  assert.ok(await players() < all, 'departed players leave the roster span');

  // Awards: the newest season's national awards.
  await view('Awards');
  await page.getByText('Player of the Year').first().waitFor();
  await shoot(page, 'awards');
  assert.deepEqual(errors, []);
  await page.close();
});
