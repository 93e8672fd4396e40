// The Conference page and Promotion & Relegation in a league of tiers: a conference link
// opens the seven tabs with the zone bars and the members' scoreboard; after the close the
// season review lists the moves.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';

import { startServer } from '../support/server.mjs';
import { launch, openPage } from '../support/browser.mjs';
import { shoot } from '../support/shots.mjs';

const TABS = ['Overview', 'Standings', 'Programs', 'Scoreboard', 'Leaders', 'History', 'Awards'];
let server;
let browser;
let tier;

async function ok(name, args = {}) {
  const reply = await server.invoke(name, args);
  assert.equal(reply.status, 200, `${name}: ${JSON.stringify(reply.body)}`);
  return reply.body;
}

before(async () => {
  server = await startServer();
  browser = await launch();
  const fifty = await ok('universe_detail', { id: 'builtin-fifty' });
  await ok('create_save', { name: 'Tier League', universe: fifty, rules: { field: 16, promotion: 2 } });
  // A middle tier, so the program can go either way.
  const program = (await ok('list_programs')).find((p) => p.conference === 'T3');
  tier = program.conference;
  await ok('choose_program', { programId: program.id, firstName: 'Pat', lastName: 'Rowan', recruiting: 40, scouting: 30, development: 30 });
  await ok('advance');
  await ok('sim', { scope: { to_week: 6 } });
  await ok('close_save');
});
after(async () => { await browser?.close(); await server?.stop(); });

async function load(page) {
  await page.getByRole('button', { name: /^Tier League/ }).click();
  await page.getByRole('button', { name: 'Load game' }).click();
  await page.locator('.phase-actions').waitFor();
}

const nav = (page, name) => page.locator('.side-nav, .top-nav').getByRole('button', { name, exact: true }).first().click();
const tabs = (page) => page.getByRole('group', { name: 'Conference view' });

test('a conference link opens the seven tabs with the zone bars and the members\' scoreboard', async () => {
  const { page, errors } = await openPage(browser, server.address);
  await load(page);
  await page.locator('.sidebar').getByRole('button', { name: tier, exact: true }).click();
  await page.getByRole('heading', { name: 'Tier 3' }).waitFor();
  assert.deepEqual(await tabs(page).getByRole('button').allTextContents(), TABS);
  const table = page.locator('.conference-table');
  await table.locator('tbody tr').first().waitFor();
  assert.equal(await table.locator('tbody tr').count(), 10);
  assert.equal(await table.locator('tr.zone-up').count(), 2);
  assert.equal(await table.locator('tr.zone-down').count(), 2);
  assert.equal(await table.locator('tr.mine').count(), 1);
  const bar = (zone) => table.locator(`tr.zone-${zone} td`).first().evaluate((el) => getComputedStyle(el).boxShadow);
  const [up, down] = [await bar('up'), await bar('down')];
  assert.match(up, /3px 0px 0px 0px inset/);
  assert.match(down, /3px 0px 0px 0px inset/);
  assert.notEqual(up, down);
  await page.getByText(/ leads the standings · \d+-\d+$/).waitFor();
  await shoot(page, 'conference-overview');

  await tabs(page).getByRole('button', { name: 'Programs' }).click();
  await page.getByText('10 programs').waitFor();
  await page.getByPlaceholder('Find a program').fill('zzzz');
  await page.getByText('No matching programs').waitFor();
  await page.getByPlaceholder('Find a program').fill('');
  await shoot(page, 'conference-programs');

  await tabs(page).getByRole('button', { name: 'Scoreboard' }).click();
  await page.locator('.sb-grid .sb-card').first().waitFor();
  const count = page.locator('.toolbar-end');
  const all = Number((await count.textContent()).split(' ')[0]);
  assert.ok(all > 0, 'the week has member games');
  await page.getByRole('group', { name: 'Games' }).getByRole('button', { name: 'Conference games' }).click();
  const conf = Number((await count.textContent()).split(' ')[0]);
  assert.ok(conf <= all);
  assert.equal(await page.locator('.sb-grid .sb-card').count(), conf);
  await page.locator('.detail').first().waitFor();
  await shoot(page, 'conference-scoreboard');
  await page.getByRole('button', { name: /All days/ }).click();
  await page.getByRole('option').nth(1).click();
  assert.ok(Number((await count.textContent()).split(' ')[0]) <= conf);

  await tabs(page).getByRole('button', { name: 'Leaders' }).click();
  await page.getByRole('group', { name: 'Conference leaders' }).waitFor();
  await page.locator('.leader-grid').first().waitFor();
  await shoot(page, 'conference-leaders');
  await tabs(page).getByRole('button', { name: 'History' }).click();
  await page.getByText('No completed seasons').waitFor();
  await tabs(page).getByRole('button', { name: 'Awards' }).click();
  await page.getByText('No awards yet').waitFor();

  // Another tier from the picker, then back to the first.
  await page.locator('.page-header-actions .select-trigger').first().click();
  await page.getByRole('option', { name: /^Tier 3\s*Yours/ }).waitFor();
  await page.getByRole('option', { name: /^Tier 1/ }).click();
  await page.getByRole('heading', { name: 'Tier 1' }).waitFor();
  assert.equal(await page.locator('.conference-table tr.zone-up').count(), 0);
  assert.equal(await page.locator('.conference-table tr.zone-down').count(), 2);
  await page.getByRole('button', { name: 'Back', exact: true }).click();
  await page.getByRole('heading', { name: 'Tier 3' }).waitFor();
  assert.deepEqual(errors, []);
  await page.close();
});

test('after the close the Promotion & Relegation review shows the user\'s move and every tier\'s movers', async () => {
  await ok('open_save', { id: (await ok('list_saves'))[0].id });
  for (let step = 0; step < 6; step++) {
    const state = await ok('game_state');
    if (state.phase === 'postseason_wrap') break;
    if (state.phase === 'regular_season' || state.phase === 'postseason') await ok('sim', { scope: 'phase' });
    await ok('advance');
  }
  assert.equal((await ok('game_state')).phase, 'postseason_wrap');
  await ok('close_save');

  const { page, errors } = await openPage(browser, server.address);
  await load(page);
  await nav(page, 'Promotion & Relegation');
  await page.getByRole('heading', { name: 'Promotion & Relegation' }).waitFor();
  const hero = page.getByRole('region', { name: 'Your program' });
  const heading = (await hero.getByRole('heading').textContent()).trim();
  assert.match(heading, /^(Promoted to T2|Relegated to T4|Staying in T3)$/);
  const board = page.getByRole('table', { name: 'Promotion and relegation' });
  // Five tiers: each has movers, two each way across every boundary.
  assert.equal(await board.locator('tbody tr').count(), 5);
  assert.equal(await board.locator('.promo-movers li').count(), 16);
  assert.equal((await board.locator('tbody tr').first().locator('td').nth(1).textContent()).trim(), '—');
  assert.equal(await board.locator('tr.mine').count(), 1);
  await page.getByText(/^Top 2 of each tier go up, bottom 2 go down\./).waitFor();
  await shoot(page, 'promotion');

  await board.getByRole('button', { name: 'Tier 2', exact: true }).click();
  await page.getByRole('heading', { name: 'Tier 2' }).waitFor();
  await page.getByRole('button', { name: 'Back', exact: true }).click();
  await page.getByRole('heading', { name: 'Promotion & Relegation' }).waitFor();
  assert.deepEqual(errors, []);
  await page.close();
});
