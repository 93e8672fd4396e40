// An offseason on a real save, as a new player walks it: training picks and a position
// move in the preseason, the budget phase's spending, a cut in roster turnover, the
// read-only Finances page, and the Development screen that explains each player's growth.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { join } from 'node:path';

import { startServer } from '../support/server.mjs';
import { launch, openPage } from '../support/browser.mjs';
import { shoot as shootPage } from '../support/shots.mjs';
import { press, settle, walkSeason } from '../support/walk.mjs';

const out = (name) => join(import.meta.dirname, '../out', name);

let server;
let browser;
let page;
let errors;
let programId;

const call = (name, args) => server.call(name, args);

before(async () => {
  server = await startServer();
  browser = await launch();
  // Fifty programs and a field of 16 make a quick season.
  const fifty = await call('universe_detail', { id: 'builtin-fifty' });
  // Facilities are drawn with each new league: keep a league in which the richest program
  // can already pay for a build or a renovation, as its reserves only grow by the budget phase.
  // About one league in five qualifies, so the draws go on well past the first ten.
  for (let attempt = 1; ; attempt++) {
    const made = await call('create_save', { name: 'Offseason', universe: fifty, rules: { field: 16 } });
    const programs = await call('list_programs');
    programId = [...programs].sort((a, b) => b.prestige - a.prestige)[0].id;
    await call('choose_program', { programId, firstName: 'Pat', lastName: 'Rowan', recruiting: 34, scouting: 33, development: 33 });
    const books = await call('budget');
    const costs = books.facilities.flatMap((f) => [f.next?.cost, f.renovation?.cost]).filter((c) => c !== undefined);
    await call('close_save');
    if (costs.some((c) => c <= books.reserves)) break;
    await call('delete_save', { id: made.save_id });
    assert.ok(attempt < 80, 'no league in 80 draws lets the richest program pay for a project');
  }
  ({ page, errors } = await openPage(browser, server.address));
  await page.getByRole('button', { name: /^Offseason/ }).click();
  await page.getByRole('button', { name: 'Load game' }).click();
  await page.locator('.phase-actions').waitFor();
});
after(async () => { await browser?.close(); await server?.stop(); });

const bar = () => page.locator('.phase-actions').first();
const detail = () => page.locator('aside.detail');
const nav = (label) => page.locator('nav').getByRole('button', { name: new RegExp(`^${label}`) }).click();
const toast = (title) => page.locator('.toast', { hasText: title }).first().waitFor();
const row = (text) => page.locator('.page .dt tbody tr', { hasText: text }).first();
// A row is chosen by its last cell: the name cell's link opens the player's profile instead.
const choose = (tr) => tr.locator('td').last().click();

// A picture at each window size, checked for anything cut.
const shoot = (name) => shootPage(page, name);

// Polls until fn() gives a truthy value.
async function until(fn, what, timeout = 15000) {
  const end = Date.now() + timeout;
  for (;;) {
    const value = await fn();
    if (value) return value;
    assert.ok(Date.now() < end, `timed out waiting for ${what}`);
    await new Promise((ok) => setTimeout(ok, 150));
  }
}

test('preseason: a training pick on the Training screen and a move on Positions', async () => {
  await nav('Training');
  await page.getByRole('heading', { name: 'Training' }).waitFor();
  const view = await call('training');
  assert.ok(view.max > 0, 'the staff allows picks');
  await page.locator('.meter', { hasText: 'Training picks' }).getByText(`/ ${view.max}`).waitFor();

  // The first hitter: pick his contact and train it.
  const first = page.locator('.page .dt tbody tr').first();
  const name = (await first.locator('.player-link, button').first().textContent()).trim();
  await choose(first);
  const buttons = detail().getByRole('group', { name: 'Rating to train' }).getByRole('button');
  assert.equal(await buttons.count(), 8);
  const main = detail().locator('.detail-foot .btn-primary');
  assert.equal((await main.textContent()).trim(), 'Pick a Rating');
  await buttons.first().click();
  assert.equal((await main.textContent()).trim(), 'Train Contact');
  await main.click();
  await toast(/^Contact \+\d+/);
  await detail().getByText(`${view.max - 1} of ${view.max} picks left`).waitFor();
  await row(name).locator('.train-tag', { hasText: 'Contact' }).waitFor();
  assert.equal(await buttons.first().isDisabled(), true, 'a trained rating cannot be picked again');
  const picks = await call('training');
  assert.equal(picks.used, 1);
  await shoot('training');

  // Positions: move the first listed player to another spot of his group.
  await nav('Positions');
  await page.getByRole('heading', { name: 'Positions' }).waitFor();
  await page.getByText('No changes').waitFor();
  // A trained player keeps his position.
  await choose(row(name));
  await detail().getByText(/^Trained at /).waitFor();
  const board = await call('position_board');
  const mover = board.find((r) => !r.trained && !['SP', 'RP', '1B'].includes(r.listed));
  await choose(row(mover.name));
  await detail().getByText('Move to').waitFor();
  await detail().getByRole('group', { name: 'Position' }).getByRole('button', { name: /^1B/ }).click();
  await toast('Moved to 1B');
  await page.getByText('1 moved').waitFor();
  await detail().getByRole('button', { name: `Back to ${mover.listed}` }).waitFor();
  const moved = (await call('position_board')).find((r) => r.id === mover.id);
  assert.deepEqual([moved.listed, moved.original], ['1B', mover.listed]);
  await shoot('positions');
  assert.deepEqual(errors, []);
});

test('the budget phase: hire and release a coach, build, move the sliders; the books follow', async () => {
  await bar().getByRole('button', { name: 'Start Season', exact: true }).click();
  await press(page, bar().locator('.confirm-go'));
  await walkSeason(page, bar(), 'Budget');
  await page.getByRole('heading', { name: 'Budget' }).waitFor();
  await page.locator('.budget-books').waitFor();
  await shoot('budget');
  let books = await call('budget');
  const staffBefore = books.staff.length;

  // Hire the market's first coach, then release him again.
  await page.getByRole('group', { name: 'Staff view' }).getByRole('button', { name: /^Market/ }).click();
  const hire = page.locator('.budget-market tbody tr').first();
  const coach = (await hire.locator('.cell-name').evaluate((el) => el.firstChild.textContent)).trim();
  await hire.getByRole('button', { name: 'Hire' }).click();
  await toast(`Hired ${coach}`);
  books = await call('budget');
  assert.equal(books.staff.length, staffBefore + 1);
  await page.getByRole('group', { name: 'Staff view' }).getByRole('button', { name: /^Your staff/ }).click();
  await page.locator('.budget-panel tbody tr', { hasText: coach }).getByRole('button', { name: 'Release' }).click();
  await page.getByRole('button', { name: `Release ${coach}` }).click();
  await toast(`Released ${coach}`);
  assert.equal((await call('budget')).staff.length, staffBefore);

  // Start the cheapest facility project, a build or a renovation, so that the sliders
  // below still have reserves to set.
  books = await call('budget');
  const projects = books.facilities.flatMap((f, row) => f.building ? [] : [
    ...(f.next ? [{ row, cost: f.next.cost, renovation: false }] : []),
    ...(f.renovation ? [{ row, cost: f.renovation.cost, renovation: true }] : []),
  ]);
  projects.sort((a, b) => a.cost - b.cost);
  assert.ok(projects.length > 0 && projects[0].cost <= books.reserves, 'a project is affordable');
  const { row: at, renovation } = projects[0];
  const project = page.locator('.facility-table tbody tr').nth(at)
    .getByRole('button', { name: renovation ? /^Renovate · / : /^Build L\d/, disabled: false });
  await project.hover();
  await page.getByText('Left if built').waitFor();
  await project.click();
  await page.getByRole('button', { name: renovation ? /^Renovate for / : /^Build for / }).click();
  await toast(renovation ? /: renovation under way/ : /: level \d under way/);
  books = await call('budget');
  assert.ok(books.facilities.some((f) => f.building !== null), 'a project is under way');
  assert.ok(books.current.projects > 0, 'the books carry the project');

  // Move both sliders; the allocation is set once they rest.
  const reserves = books.reserves;
  for (let i = 0; i < 2; i++) await page.getByRole('button', { name: 'More player development' }).click();
  await page.getByRole('button', { name: 'More recruiting' }).click();
  await until(async () => {
    const now = await call('budget');
    return now.current.development === 50000 && now.current.recruiting === 25000;
  }, 'the allocation to be set');
  assert.equal((await call('budget')).reserves, reserves - 75000);
  await page.locator('.budget-legend', { hasText: 'Development' }).waitFor();
  await shoot('budget-spent');
  assert.deepEqual(errors, []);
});

test('roster turnover: the departing seniors, a cut, and Finances read-only', async () => {
  await press(page, bar().getByRole('button', { name: 'Continue to Roster Turnover' }));
  await page.getByRole('heading', { name: 'Departing Players' }).waitFor();
  const roster = await call('roster', { programId });
  const seniors = roster.players.filter((p) => p.class === 'SR');
  const hitters = seniors.filter((p) => !['SP', 'RP'].includes(p.position));
  const figure = (label) => page.locator('.page .stat', { hasText: label }).locator('.value');
  await until(async () => (await figure('Departing').textContent()) === String(seniors.length), 'the departing count');
  // The seniors carry their legacy at the school: a score with its all-time rank, or a dash.
  await page.locator('.page .dt thead th', { hasText: 'Legacy' }).waitFor();
  for (const cell of await page.locator('.page .dt tbody tr td:last-child').all()) {
    assert.match((await cell.textContent()).trim(), /^(\d+#\d+|—)$/);
  }
  if (hitters.length > 0) {
    await detail().locator('.status-chip', { hasText: 'Graduating' }).waitFor();
    await detail().getByText(/^Career · \d+ seasons?$/).waitFor();
  }
  await shoot('departing');

  await press(page, bar().getByRole('button', { name: 'Continue to Cut Players' }));
  await page.getByRole('heading', { name: 'Cut Players' }).waitFor();
  const cut = page.locator('.page .dt tbody tr').nth(1);
  const name = (await cut.locator('.cell-name > :first-child').textContent()).trim();
  await choose(cut);
  await detail().getByRole('button', { name: 'Cut Player' }).click();
  await detail().getByRole('button', { name: `Cut ${name}` }).click();
  await toast(`Released ${name}`);
  const after = await call('roster', { programId });
  assert.equal(after.players.length, roster.players.length - 1);
  assert.ok(!after.players.some((p) => `${p.first_name} ${p.last_name}` === name));
  await shoot('cuts');

  await nav('Finances');
  await page.getByRole('heading', { name: 'Finances' }).waitFor();
  await page.locator('.budget-books').waitFor();
  assert.equal(await page.getByRole('slider', { name: 'Player development' }).isDisabled(), true);
  assert.equal(await page.getByRole('button', { name: /^Build L/ }).count(), 0);
  assert.equal(await page.getByRole('button', { name: 'Release' }).count(), 0);
  assert.equal(await page.getByText(/affordable/).count(), 0);
  await shoot('finances');
  assert.deepEqual(errors, []);
});

test('development: the screen explains each player\'s change, then the next preseason', async () => {
  await nav('Cut Players');
  await press(page, bar().getByRole('button', { name: 'Start Recruiting' }));
  await walkSeason(page, bar(), 'Development');
  await page.getByRole('heading', { name: 'Development' }).waitFor();
  await page.locator('.stat', { hasText: 'Average gain' }).waitFor();
  const report = await call('development_report', { programId });
  assert.ok(report.players.length > 0 && report.program !== null);
  // The detail explains the first player's growth factor by factor.
  await detail().getByText('How he got there').waitFor();
  await detail().locator('svg.waterfall').waitFor();
  await detail().getByText('Rating changes').waitFor();
  await page.getByRole('group', { name: 'Units' }).getByRole('button', { name: 'Multipliers' }).click();
  await shoot('development');
  await page.getByRole('group', { name: 'Players' }).getByRole('button', { name: /^Pitchers/ }).click();
  await choose(row(report.players.find((p) => ['SP', 'RP'].includes(p.position)).name));
  await detail().getByText(/Dev Center L\d/).waitFor();

  await walkSeason(page, bar());
  const state = await call('game_state');
  assert.deepEqual([state.phase, state.year], ['preseason', 2028]);
  await settle(page);
  assert.deepEqual(errors, []);
});
