// The season screens as a new player meets them: the Schedule, Home and the
// Scoreboard in mid-season, then the Postseason screen with its bracket tree.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { join } from 'node:path';

import { startServer } from '../support/server.mjs';
import { launch, openPage } from '../support/browser.mjs';

const out = join(import.meta.dirname, '../out');
const sizes = [{ width: 1400, height: 900 }, { width: 1280, height: 800 }, { width: 1024, height: 680 }];
let server;
let browser;
let page;
let errors;

const ok = async (name, args) => {
  const reply = await server.invoke(name, args);
  assert.equal(reply.status, 200, `${name}: ${JSON.stringify(reply.body)}`);
  return reply.body;
};

before(async () => {
  server = await startServer();
  browser = await launch();
  const fifty = await ok('universe_detail', { id: 'builtin-fifty' });
  await ok('create_save', { name: 'Screens', universe: fifty, rules: { field: 16 } });
  const program = (await ok('list_programs'))[0];
  await ok('choose_program', { programId: program.id, firstName: 'Pat', lastName: 'Rowan', recruiting: 40, scouting: 30, development: 30 });
  await ok('advance');
  await ok('sim', { scope: { to_week: 6 } });
  ({ page, errors } = await openPage(browser, server.address));
  await page.getByRole('button', { name: 'Continue' }).click();
  await page.locator('.phase-actions').waitFor();
});
after(async () => { await browser?.close(); await server?.stop(); });

const nav = (name) => page.locator('nav').getByRole('button', { name, exact: true }).click();

async function shoot(name) {
  for (const size of sizes) {
    await page.setViewportSize(size);
    await page.screenshot({ path: join(out, `${name}-${size.width}.png`) });
  }
  await page.setViewportSize(sizes[0]);
}

test('the schedule lists results and records, marks a game managed and opens box scores and previews', async () => {
  await nav('Schedule');
  const table = page.locator('.page .dt');
  await table.locator('tbody tr').first().waitFor();
  const records = await table.locator('tbody tr td:nth-child(5)').allTextContents();
  assert.match(records[0], /^[01]-[01]$/);
  assert.ok(records.filter(Boolean).length >= 10, `played games: ${records.join(',')}`);
  await page.locator('aside.detail .scorebug').waitFor();

  const box = page.locator('aside.detail .scorebug');
  const before = await box.getAttribute('aria-label');
  await table.locator('tbody tr').first().click();
  await page.waitForFunction((label) => document.querySelector('aside.detail .scorebug')?.getAttribute('aria-label') !== label, before);

  // The last game of the year: marking it managed does not make today Game Day.
  const toggle = table.getByRole('checkbox').last();
  await toggle.click();
  await page.waitForFunction(() => [...document.querySelectorAll('.page .dt input[type=checkbox]')].at(-1)?.checked === true);
  const managed = (await ok('schedule', { programId: (await ok('game_state')).user_program_id })).filter((g) => g.managed);
  assert.equal(managed.length, 1);
  await toggle.click();
  await page.waitForFunction(() => [...document.querySelectorAll('.page .dt input[type=checkbox]')].at(-1)?.checked === false);
  assert.equal((await ok('schedule', { programId: (await ok('game_state')).user_program_id })).filter((g) => g.managed).length, 0);

  const unplayed = table.locator('tbody tr', { has: page.getByRole('checkbox') }).first();
  await unplayed.locator('td').first().click();
  const modal = page.locator('.modal.game-preview');
  await modal.locator('.gp-hero').waitFor();
  assert.match(await modal.locator('.gp-band-odds').first().textContent(), /^\d+%To win$/);
  assert.equal(await modal.locator('.gp-lineups tbody tr').count(), 18);
  await shoot('preview');
  await page.keyboard.press('Escape');
  await shoot('schedule');
  assert.deepEqual(errors, []);
});

test('home shows the week ahead with both ranks, tiles with the mandate, last game, recent results, leaders, conference and RPI', async () => {
  await nav('Home');
  const home = page.locator('.page.home');
  for (const text of ['The week ahead', 'Probable starters', 'Recent', 'Team leaders', 'RPI']) {
    await home.getByText(text, { exact: true }).first().waitFor();
  }
  await home.locator('.home-linescore').waitFor();
  await home.locator('.home-standings li.mine').waitFor();
  assert.ok(await home.locator('.home-diff-col').count() >= 10);
  assert.match(await home.locator('.home-spark').getAttribute('aria-label'), /^RPI by week: \d+/);
  const mandate = home.locator('.home-pulse .stat', { has: page.locator('.home-mandate-track') });
  assert.match(await mandate.locator('.label').textContent(), /^Mandate · \S/);
  assert.match(await mandate.textContent(), /Job security (Secure|Stable|Hot Seat|On the Brink) \d+ · (Protected this season|Season \d+|Firing off)/);
  const tape = home.locator('.home-tape');
  await tape.waitFor();
  const ranks = await tape.locator('.home-tape-row').allTextContents();
  assert.deepEqual(ranks.map((r) => r.match(/AVG|HR|ERA|K\/9|FPct/)?.[0]), ['AVG', 'HR', 'ERA', 'K/9', 'FPct']);
  assert.match(ranks[0], /^\.\d{3} \d+(st|nd|rd|th)/);
  await page.waitForFunction(() => document.querySelector('.home-tape > .sub')?.textContent.includes(' · '));
  assert.match(await tape.locator('> .sub').textContent(), /^.+ \d+-\d+ (on the road|at home) · .+ \d+-\d+ (at home|on the road)$/);
  await home.getByRole('group', { name: 'RPI list' }).getByRole('button', { name: 'Risers' }).click();
  await home.locator('.home-results button').first().click();
  await page.locator('aside.detail .scorebug').waitFor();
  await shoot('home');
  await home.locator('.home-starter-card').first().click();
  await page.locator('.modal.game-preview .gp-hero').waitFor();
  await page.keyboard.press('Escape');
  assert.deepEqual(errors, []);
});

test('the scoreboard filters by week, day, conference and team', async () => {
  await nav('Scoreboard');
  const count = page.locator('.toolbar-end');
  await page.locator('.sb-card').first().waitFor();
  const games = async () => Number((await count.textContent()).split(' ')[0]);
  const mine = await games();
  await page.locator('.toolbar .select-trigger').click();
  await page.getByRole('option', { name: /^All conferences/ }).click();
  const all = await games();
  assert.ok(all > mine, `${all} games nationally, ${mine} in the conference`);
  await page.getByRole('group', { name: 'Day' }).getByRole('button', { name: 'Fri' }).click();
  assert.ok(await games() < all);
  await page.getByRole('group', { name: 'Day' }).getByRole('button', { name: 'All' }).click();
  const school = await page.locator('.sb-card .sb-team').first().textContent();
  await page.getByPlaceholder('Find a team').fill(`  ${school.toUpperCase()} `);
  const found = await games();
  assert.ok(found >= 1 && found < all);
  for (const card of await page.locator('.sb-card').all()) assert.match((await card.textContent()).toLowerCase(), new RegExp(school.toLowerCase()));
  await page.getByPlaceholder('Find a team').fill('');
  await page.locator('.page-header-actions .select-trigger').click();
  await page.getByRole('option', { name: 'Week 9', exact: true }).click();
  await page.getByText('No results in view').waitFor();
  await page.locator('.sb-card').first().click();
  await page.locator('.modal.game-preview').waitFor();
  await page.keyboard.press('Escape');
  await page.locator('.page-header-actions .select-trigger').click();
  await page.getByRole('option', { name: 'Week 5', exact: true }).click();
  await page.locator('aside.detail .scorebug').waitFor();
  await shoot('scoreboard');
  assert.deepEqual(errors, []);
});

test('the postseason shows the run, the stage tabs, the tree of the field and the champion', async () => {
  await ok('sim', { scope: 'phase' });
  let state = await ok('game_state');
  while (state.phase !== 'postseason') { await ok('advance'); state = await ok('game_state'); }
  await page.reload();
  await page.getByRole('button', { name: 'Continue' }).click().catch(() => {});
  await page.locator('.phase-actions').waitFor();
  await nav('Postseason');
  const screen = page.locator('.page.postseason');
  await screen.getByRole('group', { name: 'Stage' }).waitFor();
  await screen.getByText(/^Your run$|./).first().waitFor();
  await ok('sim', { scope: 'round' });
  await ok('sim', { scope: 'round' });
  await page.reload();
  await page.getByRole('button', { name: 'Continue' }).click().catch(() => {});
  await page.locator('.phase-actions').waitFor();
  await nav('Postseason');
  const tabs = screen.getByRole('group', { name: 'Stage' });
  await tabs.getByRole('button', { name: 'Field of 16', exact: true }).click();
  assert.equal(await screen.locator('.tree-slot').count(), 11);
  assert.equal(await screen.locator('.tree .tree-heads .eyebrow').count(), 3);
  await shoot('postseason-field');
  await screen.locator('button.tree-slot').first().click();
  await screen.locator('.bracket-row.open .bracket-full').waitFor();
  await tabs.getByRole('button', { name: 'Conf Tourneys', exact: true }).click();
  await screen.locator('.conf-picker button').first().waitFor();
  await screen.getByRole('button', { name: 'Conference tournaments rules' }).click();
  await page.getByText('Tournament winner is conference champion.').waitFor();
  await page.keyboard.press('Escape');
  while ((await ok('game_state')).phase === 'postseason' && !(await ok('brackets')).some((b) => b.stage === 'final' && b.champion_id)) {
    await ok('sim', { scope: 'round' });
  }
  await page.reload();
  await page.getByRole('button', { name: 'Continue' }).click().catch(() => {});
  await page.locator('.phase-actions').waitFor();
  await nav('Postseason');
  await screen.locator('.champ-band').getByText('National Champion').waitFor();
  // The last stage tab holds the final rounds, under the save's own name for them.
  await screen.locator('.postseason-stage').last().locator('button').first().click();
  await screen.locator('.cws-cards .bracket-full').nth(2).waitFor();
  await shoot('postseason-final');
  assert.deepEqual(errors, []);
});
