// The Standings, Rankings and Season Preview pages as a new player meets them: the
// preseason home and poll, a mid-season conference table and the postseason table.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';

import { startServer } from '../support/server.mjs';
import { launch, openPage } from '../support/browser.mjs';
import { shoot } from '../support/shots.mjs';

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
  await ok('create_save', { name: 'Table Season', universe: fifty, rules: { field: 16 } });
  const program = (await ok('list_programs'))[0];
  await ok('choose_program', { programId: program.id, firstName: 'Pat', lastName: 'Rowan', recruiting: 40, scouting: 30, development: 30 });
  await ok('close_save');
});
after(async () => { await browser?.close(); await server?.stop(); });

async function load(page) {
  await page.getByRole('button', { name: /^Table Season/ }).click();
  await page.getByRole('button', { name: 'Load game' }).click();
  await page.locator('.phase-actions').waitFor();
}

const nav = (page, name) => page.locator('.side-nav, .top-nav').getByRole('button', { name, exact: true }).first().click();

test('the preseason opens on its Preview, Home stays the home page, and Rankings opens on the preseason poll', async () => {
  const { page, errors } = await openPage(browser, server.address);
  await load(page);
  await page.getByRole('heading', { name: 'Season Preview' }).waitFor();
  const entry = (name) => page.locator('.side-nav').getByRole('button', { name, exact: true });
  assert.equal(await entry('Preview').getAttribute('aria-current'), 'page');
  await nav(page, 'Home');
  await page.locator('.phase-actions').waitFor();
  assert.equal(await page.getByRole('heading', { name: 'Season Preview' }).count(), 0);
  await shoot(page, 'preseason-home');
  await nav(page, 'Preview');
  await page.getByRole('heading', { name: 'Season Preview' }).waitFor();
  await page.locator('.preview-hero').getByText('Preseason poll', { exact: true }).waitFor();
  assert.match(await page.locator('.preview-poll-rank').textContent(), /^(No\. \d+|NR)$/);
  const lines = await page.locator('.preview-odds li span.num').allTextContents();
  assert.ok(lines.length >= 5, `odds lines: ${lines}`);
  for (const line of lines) assert.match(line, /^(\u2212\d+|\+\d+|EVEN|OTB)$/);
  assert.match(await page.locator('.win-total-plot').getAttribute('aria-label'), /^Projected \d+ wins, likely \d+ to \d+$/);
  assert.ok(await page.locator('.preview-page .dt', { has: page.locator('th', { hasText: 'Win chance' }) }).locator('tbody tr').count() > 5);
  await shoot(page, 'preview');

  await nav(page, 'Rankings');
  await page.getByRole('heading', { name: 'Rankings' }).waitFor();
  const pick = page.locator('.page-header-actions .select-trigger').first();
  await page.locator('.rankings-page .dt tbody tr').first().waitFor();
  assert.match(await pick.textContent(), /Preseason Top 25/);
  assert.equal(await page.locator('.rankings-page .dt tbody tr').count(), 25);
  await shoot(page, 'rankings-poll');
  await pick.click();
  await page.getByRole('option', { name: /^RPI Top 25/ }).click();
  await page.getByText('Rankings available once games are played').waitFor();

  await nav(page, 'Standings');
  await page.getByRole('heading', { name: 'Standings' }).waitFor();
  await page.locator('.standings-table tbody tr').first().waitFor();
  assert.deepEqual(errors, []);
  await page.close();
});

test('mid-season the conference table shows its lines, odds and detail; the postseason drops the odds', async () => {
  await ok('open_save', { id: (await ok('list_saves'))[0].id });
  await ok('advance');
  await ok('sim', { scope: { to_week: 6 } });
  const { page, errors } = await openPage(browser, server.address);
  await load(page);
  await nav(page, 'Standings');
  const table = page.locator('.standings-table');
  await table.locator('tbody tr').first().waitFor();
  // The odds columns speak the universe's names: the Fifty's series is its Classic.
  await table.locator('th', { hasText: /^Classic$/ }).waitFor();
  assert.equal(await table.locator('th[title="Makes the National Tournament"]').count(), 1);
  assert.equal(await table.locator('th', { hasText: 'Omaha' }).count(), 0);
  await page.locator('.standings-legend').getByText(/^Top \d+ to the tournament$/).waitFor();
  assert.equal(await table.locator('tr.cut-line').count(), 1);
  assert.equal(await table.locator('tr.mine').count(), 1);
  const detail = page.locator('.detail');
  await detail.getByText('Résumé').waitFor();
  await detail.getByText('Opening Day').waitFor();
  await detail.getByText('National Tournament', { exact: true }).waitFor();
  assert.equal(await detail.getByText(/NCAA|Omaha/).count(), 0);
  await detail.locator('.last-ten-box').first().waitFor();
  assert.ok((await detail.locator('.series-left li').count()) > 0);
  // Another line's detail follows the click.
  const second = table.locator('tbody tr').nth(1);
  const school = (await second.locator('td').nth(1).textContent()).trim();
  await second.click();
  await detail.locator('.standings-band-school', { hasText: school }).waitFor();
  await shoot(page, 'standings');

  await nav(page, 'Rankings');
  const pick = page.locator('.page-header-actions .select-trigger').first();
  await pick.click();
  await page.getByRole('option', { name: /^RPI Top 25/ }).click();
  await page.locator('.rankings-page .dt th', { hasText: 'Field' }).waitFor();
  assert.equal(await page.locator('.rankings-page .dt tbody tr').count(), 25);
  await shoot(page, 'rankings-rpi');
  await pick.click();
  await page.getByRole('option', { name: /^Computer Poll/ }).click();
  await page.locator('.rankings-page .dt th', { hasText: 'Luck' }).waitFor();
  await page.close();

  await ok('sim', { scope: 'phase' });
  if ((await ok('game_state')).phase === 'regular_season') await ok('advance');
  assert.equal((await ok('game_state')).phase, 'postseason');
  const post = await openPage(browser, server.address);
  await load(post.page);
  await nav(post.page, 'Standings');
  const postTable = post.page.locator('.standings-table');
  await postTable.locator('tbody tr').first().waitFor();
  await post.page.locator('.detail').getByText('Résumé').waitFor();
  assert.equal(await postTable.locator('th', { hasText: /^Classic$/ }).count(), 0);
  assert.equal(await post.page.locator('.detail').getByText('Opening Day').count(), 0);
  assert.deepEqual([...errors, ...post.errors], []);
  await post.page.close();
});
