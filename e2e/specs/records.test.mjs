// The record book and the Leaderboards screen on a league with two closed seasons: the
// cards, the full ranking's filters and pages, the ratings table and the team board.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { readdirSync } from 'node:fs';
import { join } from 'node:path';

import { startServer } from '../support/server.mjs';
import { launch, openPage } from '../support/browser.mjs';
import { makePastSeasons } from '../support/pastSeasons.mjs';

const out = join(import.meta.dirname, '../out');
const sizes = [{ width: 1024, height: 680 }, { width: 1280, height: 800 }, { width: 1400, height: 900 }];
let server;
let browser;
let saveFile;
let first;

before(async () => {
  server = await startServer();
  browser = await launch();
  const { state } = await makePastSeasons(server, 2, 'Record Book');
  first = state.year - 2;
  const dir = join(server.appDir, 'saves');
  saveFile = join(dir, readdirSync(dir).find((f) => f.endsWith('.sqlite')));
});
after(async () => { await browser?.close(); await server?.stop(); });

async function start(viewport = sizes[2]) {
  const opened = await openPage(browser, server.address, viewport);
  await opened.page.getByRole('button', { name: 'Continue' }).click();
  await opened.page.locator('.phase-actions').waitFor();
  return opened;
}

async function shoot(page, name) {
  for (const size of sizes) {
    await page.setViewportSize(size);
    await page.screenshot({ path: join(out, `${name}-${size.width}.png`) });
    const sideways = await page.locator('main').evaluate((el) => el.scrollWidth > el.clientWidth + 1);
    assert.equal(sideways, false, `${name} scrolls sideways at ${size.width}`);
  }
  await page.setViewportSize(sizes[2]);
}

const cardRows = (page) =>
  page.locator('.leader-card').evaluateAll((cards) => cards.map((c) => c.querySelectorAll('li').length));

test('the record book lists ten rows a card, single seasons and careers', async () => {
  const { page, errors } = await start();
  await page.locator('nav').getByRole('button', { name: 'History' }).click();
  await page.getByRole('group', { name: 'History view' }).getByRole('button', { name: 'Record Book' }).click();
  const avg = page.getByRole('article', { name: 'Batting average', exact: true });
  await avg.locator('li').first().waitFor();
  const counts = await cardRows(page);
  assert.equal(counts.length, 18, 'one card per batting category');
  assert.equal(await avg.locator('li').count(), 10);
  assert.ok(counts.every((n) => n <= 10));
  // Best seasons carry the season's year.
  assert.match(await avg.locator('li').first().innerText(), new RegExp(`· (${first}|${first + 1})`));
  await shoot(page, 'records-book');

  await page.getByRole('group', { name: 'Span' }).getByRole('button', { name: 'Career' }).click();
  await page.getByText('Rates: 300 PA or 100 IP').waitFor();
  await page.getByRole('group', { name: 'Stat group' }).getByRole('button', { name: 'Pitching' }).click();
  await page.getByRole('article', { name: 'Earned run average' }).waitFor();
  assert.equal((await cardRows(page)).length, 12, 'one card per pitching category');
  assert.deepEqual(errors, []);
  await page.close();
});

test('the leaderboards list five rows a card; the full ranking filters and pages', async () => {
  const { page, errors } = await start();
  await page.locator('nav').getByRole('button', { name: 'Leaderboards' }).click();
  await page.getByRole('heading', { name: 'Leaderboards' }).waitFor();
  const hr = page.getByRole('article', { name: 'Home runs', exact: true });
  await hr.locator('li').first().waitFor();
  assert.equal(await hr.locator('li').count(), 5);
  assert.ok((await cardRows(page)).every((n) => n <= 5));
  await shoot(page, 'leaderboards-cards');

  await page.getByRole('button', { name: 'Home runs: full ranking' }).click();
  const ranking = page.getByRole('region', { name: 'Home runs', exact: true });
  await ranking.locator('tbody tr').first().waitFor();
  const total = Number((await ranking.locator('.section-head .count').innerText()).replace(/,/g, ''));
  assert.ok(total > 50, `a league season has many home-run hitters (${total})`);
  const pages = Math.ceil(total / 25);
  const pageText = () => ranking.locator('.pager-text').innerText();
  assert.equal(await pageText(), `Page 1 of ${pages}`);
  assert.equal(await ranking.locator('tbody tr').count(), 25);
  await ranking.getByRole('button', { name: 'Last page' }).click();
  assert.equal(await pageText(), `Page ${pages} of ${pages}`);
  assert.equal(await ranking.locator('tbody tr').count(), total - 25 * (pages - 1));
  assert.ok(await ranking.getByRole('button', { name: 'Next page' }).isDisabled());
  await shoot(page, 'leaderboards-ranking');

  // A filter returns to the first page and counts what it keeps.
  await ranking.getByRole('switch').click();
  const mine = await ranking.locator('tbody tr').count();
  assert.ok(mine > 0 && mine < 25);
  assert.equal(await pageText(), 'Page 1 of 1');
  assert.equal(await ranking.getByRole('status').innerText(), `${mine} of ${total.toLocaleString('en-US')}`);
  assert.equal(await ranking.locator('tbody tr:not(.mine)').count(), 0);
  await ranking.getByRole('button', { name: 'Reset' }).click();
  assert.equal(await pageText(), `Page 1 of ${pages}`);

  // The category carries to the pitching WAR board.
  await page.getByRole('group', { name: 'Stat group' }).getByRole('button', { name: 'Pitching' }).click();
  const war = page.getByRole('region', { name: 'Wins above replacement' });
  await war.locator('thead th', { hasText: /^IP$/ }).waitFor();

  await page.getByRole('group', { name: 'Stat group' }).getByRole('button', { name: 'Ratings' }).click();
  const ratings = page.locator('.player-ratings-table');
  await ratings.locator('tbody tr').first().waitFor();
  assert.equal(await ratings.locator('tbody tr').count(), 50);
  await page.getByRole('group', { name: 'Scope' }).getByRole('button', { name: 'Program' }).click();
  await page.getByText(/^\d+ players$/).waitFor();
  assert.equal(await ratings.locator('tbody tr:not(.ratings-mine)').count(), 0);
  await shoot(page, 'leaderboards-ratings');
  assert.deepEqual(errors, []);
  await page.close();
});

test('the team board offers past seasons only where their totals are whole', async () => {
  let { page, errors } = await start();
  const openTeams = async () => {
    await page.locator('nav').getByRole('button', { name: 'Leaderboards' }).click();
    await page.getByRole('group', { name: 'Leaderboard' }).getByRole('button', { name: 'Teams' }).click();
    await page.locator('.team-stats-table tbody tr').first().waitFor();
  };
  await openTeams();
  const table = page.locator('.team-stats-table');
  assert.equal(await table.locator('tbody tr').count(), 50);
  assert.equal(await table.locator('tbody tr.ratings-mine').count(), 1);
  await shoot(page, 'leaderboards-teams');

  // The older season is whole: every program with its full season.
  await page.getByRole('button', { name: 'Previous season' }).click();
  await page.getByText('50 teams').waitFor();
  assert.equal(await table.locator('tbody tr').count(), 50);
  assert.ok(await page.getByRole('button', { name: 'Previous season' }).isDisabled());
  assert.deepEqual(errors, []);
  await page.close();

  // Without its season rows the older year would come from pruned box lines: not offered.
  assert.equal((await server.invoke('close_save')).status, 200);
  execFileSync('sqlite3', [saveFile, `DELETE FROM player_seasons WHERE year = ${first}`]);
  ({ page, errors } = await start());
  await openTeams();
  await page.getByText('50 teams').waitFor();
  assert.ok(await page.getByRole('button', { name: 'Previous season' }).isDisabled());
  assert.ok(await page.getByRole('button', { name: 'Next season' }).isDisabled());
  assert.deepEqual(errors, []);
  await page.close();
});
