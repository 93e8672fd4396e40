// The Program page of any program, its Rivalries tab, and the Conference Summary of
// Season Review, on a league one season closed and the next played to its wrap-up.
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
let programId;

const call = (name, args) => server.call(name, args);

before(async () => {
  server = await startServer();
  browser = await launch();
  ({ programId } = await makePastSeasons(server, 1, 'Program Pages'));
  await playToWrapUp(server);
});
after(async () => { await browser?.close(); await server?.stop(); });

async function openSave() {
  const { page, errors } = await openPage(browser, server.address);
  await page.getByRole('button', { name: /^Program Pages/ }).click();
  await page.getByRole('button', { name: 'Load game' }).click();
  await page.locator('.phase-actions').waitFor();
  return { page, errors };
}

async function shoot(page, name) {
  for (const size of sizes) {
    await page.setViewportSize(size);
    await page.screenshot({ path: out(`${name}-${size.width}.png`) });
  }
  await page.setViewportSize(sizes[0]);
}

const nav = (page, label) => page.locator('.side-nav').getByRole('button', { name: label, exact: true });

test('the Conference Summary shows every conference with its payout, after the National Review', async () => {
  const { page, errors } = await openSave();
  await nav(page, 'Conference Summary').click();
  await page.getByRole('heading', { name: 'Conference Summary' }).waitFor();
  const board = page.getByRole('region', { name: 'Conference rankings' });
  await board.locator('tbody tr').first().waitFor();
  const summary = await call('conference_summary');
  assert.equal(await board.locator('tbody tr').count(), summary.length);
  const first = board.locator('tbody tr').first();
  assert.match(await first.textContent(), /\$\d+(\.\d+)?(M|K)/);
  assert.match(await first.locator('td').nth(2).textContent(), /\d+ bids?/);
  assert.equal(await board.locator('tr.mine').count(), 1);
  assert.equal(await board.locator('.payout-marker').count(), summary.filter((r) => r.payout_before !== null).length);
  const marked = summary.filter((r) => r.rank === null || r.rank_before === null || r.rank !== r.rank_before).length;
  assert.equal(await board.locator('.summary-mark').count(), marked);
  await page.getByText('Your conference', { exact: true }).waitFor();
  await page.getByText(/^Ranked \d+(st|nd|rd|th) of \d+$/).waitFor();
  await page.getByRole('button', { name: 'How conference revenue works' }).click();
  await page.getByText(/^Annual payout per school/).waitFor();
  await page.keyboard.press('Escape');
  await shoot(page, 'conference-summary');
  await page.locator('.phase-actions').getByRole('button', { name: 'Awards' }).waitFor();
  assert.deepEqual(errors, []);
});

test('program links open the Program page, and each view shows that program', async () => {
  const { page, errors } = await openSave();
  await nav(page, 'Program').click();
  const own = (await call('roster', { programId })).program;
  await page.getByRole('heading', { name: own.school, level: 1 }).waitFor();
  const views = page.getByRole('group', { name: 'Program view' });
  for (const label of ['Overview', 'Roster', 'Stats', 'Schedule', 'Rivalries', 'Program History']) {
    await views.getByRole('button', { name: label, exact: true }).waitFor();
  }
  await views.getByRole('button', { name: 'Rivalries' }).click();
  if ((await call('rivals', { programId })).length === 0) {
    await page.getByText('No rivals yet').nth(1).waitFor();
  } else {
    await page.locator('.rivals-table tbody tr.selected').waitFor();
  }

  // The program with the most rivalries, reached through its link on the National Review.
  let other = null;
  let rivals = [];
  for (const p of await call('list_programs')) {
    const list = await call('rivals', { programId: p.id });
    if (list.length > rivals.length) [other, rivals] = [p, list];
  }
  assert.ok(other, 'two closed seasons leave rivalries');
  await nav(page, 'National Review').click();
  await page.getByRole('heading', { name: 'National Review' }).waitFor();
  await page.getByLabel('Find a school').fill(other.school);
  await page.locator('table').getByRole('button', { name: other.school, exact: true }).first().click();
  await page.getByRole('heading', { name: other.school, level: 1 }).waitFor();
  await page.locator('.stat', { hasText: 'Prestige' }).waitFor();
  await shoot(page, 'program-overview');

  // Its rivals, hottest first, with the first one's series beside them.
  await views.getByRole('button', { name: 'Rivalries' }).click();
  const table = page.locator('.rivals-table');
  await table.locator('tbody tr.selected').waitFor();
  assert.equal(await table.locator('tbody tr').count(), rivals.length);
  assert.equal(await table.locator('.minibar').count(), rivals.length);
  const fill = await table.locator('tbody tr').first().locator('.minibar > span').evaluate((e) => e.style.width);
  assert.ok(Math.abs(parseFloat(fill) - Math.min(100, rivals[0].heat_share * 100)) < 0.01, fill);
  const panel = page.locator('aside.detail');
  await panel.getByText(`Rival since ${rivals[0].since} · ${rivals[0].conference}`).waitFor();
  await panel.getByText('By season', { exact: true }).waitFor();
  await panel.getByRole('heading', { name: rivals[0].school }).waitFor();
  await shoot(page, 'program-rivalries');
  if (rivals.length > 1) {
    await table.locator('tbody tr').nth(1).click();
    await panel.getByRole('heading', { name: rivals[1].school }).waitFor();
  }

  const roster = await call('roster', { programId: other.id });
  await views.getByRole('button', { name: 'Roster' }).click();
  const hitter = roster.players.find((p) => !['SP', 'RP'].includes(p.position));
  await page.getByRole('button', { name: `${hitter.first_name} ${hitter.last_name}` }).first().waitFor();
  await views.getByRole('button', { name: 'Stats' }).click();
  const stats = await call('team_stats', { programId: other.id });
  await page.getByRole('button', { name: stats.batting[0].name }).first().waitFor();
  await views.getByRole('button', { name: 'Schedule' }).click();
  const schedule = await call('schedule', { programId: other.id });
  await page.locator('.page table tbody tr').nth(schedule.length - 1).waitFor();
  assert.equal(await page.locator('.page table tbody tr').count(), schedule.length);
  await shoot(page, 'program-schedule');
  await views.getByRole('button', { name: 'Program History' }).click();
  await page.locator('.program-seasons tbody tr').first().waitFor();
  assert.equal(await page.locator('.program-seasons tbody tr').count(), (await call('program_history', { programId: other.id })).length);
  await shoot(page, 'program-history');

  // A rival's link opens the rival's own page; Back returns to this one.
  await views.getByRole('button', { name: 'Rivalries' }).click();
  await table.locator('tbody tr').first().getByRole('button', { name: rivals[0].school }).click();
  await page.getByRole('heading', { name: rivals[0].school, level: 1 }).waitFor();
  await page.getByRole('button', { name: 'Back', exact: true }).click();
  await page.getByRole('heading', { name: other.school, level: 1 }).waitFor();
  assert.deepEqual(errors, []);
});
