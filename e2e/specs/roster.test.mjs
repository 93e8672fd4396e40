// The Roster screen on a league one season on: the table with the selected player's
// detail and his OVR by season, then the hometown map, whose dots select players too.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';

import { startServer } from '../support/server.mjs';
import { launch, openPage } from '../support/browser.mjs';
import { makePastSeasons } from '../support/pastSeasons.mjs';
import { shoot } from '../support/shots.mjs';

let server;
let browser;
let programId;

const call = (name, args) => server.call(name, args);

before(async () => {
  server = await startServer();
  browser = await launch();
  ({ programId } = await makePastSeasons(server, 1, 'Roster Walk'));
});
after(async () => { await browser?.close(); await server?.stop(); });

const fullName = (p) => `${p.first_name} ${p.last_name}`;

test('a player picked in the table, then on the map, shows in the detail with his OVR by season', async () => {
  await call('open_save', { id: (await call('list_saves'))[0].id });
  const roster = await call('roster', { programId });
  const histories = new Map();
  for (const p of roster.players) histories.set(p.id, await call('player_history', { playerId: p.id }));
  const map = await call('hometown_map', { programId });
  await call('close_save');

  const { page, errors } = await openPage(browser, server.address);
  await page.getByRole('button', { name: /^Roster Walk/ }).click();
  await page.getByRole('button', { name: 'Load game' }).click();
  await page.locator('.phase-actions').waitFor();

  // The phase hint would cover the table in the shots.
  for (const close of await page.locator('.toast-close').all()) await close.click();
  await page.locator('.side-nav').getByRole('button', { name: 'Roster', exact: true }).click();
  await page.getByRole('heading', { name: 'Roster', level: 1 }).waitFor();
  const panel = page.locator('aside.detail');
  const detailName = () => panel.getByRole('heading', { level: 2 }).textContent();
  const table = page.locator('.page table');
  const hitters = roster.players.filter((p) => !['SP', 'RP'].includes(p.position));
  await table.locator('tbody tr').nth(hitters.length - 1).waitFor();
  assert.equal(await table.locator('tbody tr').count(), hitters.length);

  // A hitter with two seasons or more: his row selects him, and his bars follow.
  const developed = hitters.filter((p) => histories.get(p.id).length >= 2);
  assert.ok(developed.length > 1, 'a closed season develops the roster');
  const first = developed[1];
  const row = table.locator('tbody tr', { has: page.getByRole('button', { name: fullName(first), exact: true }) });
  await row.locator('td').nth(4).click();
  await panel.getByRole('heading', { name: fullName(first) }).waitFor();
  assert.equal(await row.getAttribute('aria-selected'), 'true');
  const bars = (p) => `OVR by season: ${histories.get(p.id).map((h) => h.ovr).join(', ')}`;
  await panel.getByRole('img', { name: bars(first) }).waitFor();
  await panel.getByText('Ratings', { exact: true }).waitFor();
  await shoot(page, 'roster-list');

  // The arrows step through the table's rows.
  const below = table.locator('tbody tr.selected + tr');
  const next = await below.locator('.cell-name button').textContent();
  await page.keyboard.press('ArrowDown');
  await panel.getByRole('heading', { name: next }).waitFor();
  await page.keyboard.press('ArrowUp');
  await panel.getByRole('heading', { name: fullName(first) }).waitFor();

  // The map holds the players on the roster now; the selected one's dot is lit.
  await page.getByRole('group', { name: 'Roster view' }).getByRole('button', { name: 'Map' }).click();
  const current = map.players.filter((p) => p.current);
  const svg = page.getByRole('img', { name: `Hometowns of ${current.length} ${roster.program.school} players` });
  await svg.waitFor();
  assert.equal(await detailName(), fullName(first));
  assert.equal(await svg.locator('circle.map-town.on').count(), 1);
  await page.locator('.stat', { hasText: 'Prestige' }).getByText(/^#\d+ of \d+$/).waitFor();
  assert.equal(await page.locator('.stat .label', { hasText: /^Players$/ }).count(), 0);
  assert.ok(await page.getByLabel('Players by state').getByRole('button').count() <= 12);

  // A dot of one player: his name in its tip, then in the detail once it is clicked.
  const lone = svg.locator('circle.map-town:not(.on)[r="4"]');
  let picked = null;
  for (let i = 0; i < (await lone.count()) && !picked; i++) {
    const box = await lone.nth(i).boundingBox();
    const [x, y] = [box.x + box.width / 2, box.y + box.height / 2];
    await page.mouse.move(x, y);
    const tip = page.locator('.map-tip:not(.pinned)');
    await tip.waitFor();
    const town = await tip.locator('.map-tip-head b').textContent();
    const player = current.find((p) => `${p.hometown}, ${p.home_state}` === town);
    const rostered = roster.players.find((p) => p.id === player.id);
    if (rostered && rostered.id !== first.id && histories.get(rostered.id).length >= 2) {
      picked = rostered;
      await page.mouse.down();
      await page.mouse.up();
    }
  }
  assert.ok(picked, 'some town sends the roster a lone developed player');
  await panel.getByRole('heading', { name: fullName(picked) }).waitFor();
  await panel.getByRole('img', { name: bars(picked) }).waitFor();
  assert.equal(await svg.locator('circle.map-town.on').count(), 1);
  await page.mouse.move(5, 5);
  await shoot(page, 'roster-map');

  // Back on the list, the same player is selected, in his group.
  await page.getByRole('group', { name: 'Roster view' }).getByRole('button', { name: 'List' }).click();
  const group = ['SP', 'RP'].includes(picked.position) ? /^Pitchers/ : /^Hitters/;
  assert.equal(await page.getByRole('group', { name: 'Roster group' }).getByRole('button', { name: group }).getAttribute('aria-pressed'), 'true');
  await table.locator('tbody tr.selected', { hasText: fullName(picked) }).waitFor();
  assert.equal(await detailName(), fullName(picked));
  assert.deepEqual(errors, []);
  await page.close();
});
