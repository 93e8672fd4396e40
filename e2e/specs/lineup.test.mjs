// The Lineup screen walked as a coach would: drag and keys in the batting
// order, a position change, a backup dragged onto a depth card, a rest line,
// the rotation and the closer, undo, a refused card and a save that lasts.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';

import { startServer } from '../support/server.mjs';
import { launch, openPage } from '../support/browser.mjs';

const out = join(import.meta.dirname, '../out');
let server;
let browser;
let page;
let errors;

before(async () => {
  mkdirSync(out, { recursive: true });
  server = await startServer();
  browser = await launch();
  const made = await server.invoke('create_save', { name: 'Lineup', universe: null, rules: null });
  assert.equal(made.status, 200, JSON.stringify(made.body));
  const program = (await server.invoke('list_programs')).body[0];
  const chosen = await server.invoke('choose_program', {
    programId: program.id, firstName: 'Pat', lastName: 'Rowan', recruiting: 40, scouting: 30, development: 30,
  });
  assert.equal(chosen.status, 200, JSON.stringify(chosen.body));
  assert.equal((await server.invoke('advance')).status, 200);
  ({ page, errors } = await openPage(browser, server.address));
  await page.getByRole('button', { name: 'Continue' }).click();
  await page.locator('.phase-actions').waitFor();
});
after(async () => { await browser?.close(); await server?.stop(); });

const rows = () => page.locator('.lu-order-row:not(.head)');
const nameAt = (k) => rows().nth(k).locator('.lu-name .player-link, .lu-name a, .lu-name button').first().textContent();
const bar = () => page.locator('.lu-bar');
const detail = () => page.locator('aside.detail');

async function openLineup() {
  await page.locator('nav').getByRole('button', { name: /^Lineup/ }).click();
  await page.getByText('Batting order', { exact: true }).waitFor();
}

// Presses at the middle of `from`, then moves in steps to the given spot of `to`.
async function drag(from, to, { y = 0.5 } = {}) {
  const a = await from.boundingBox();
  const b = await to.boundingBox();
  await page.mouse.move(a.x + 12, a.y + a.height / 2);
  await page.mouse.down();
  await page.mouse.move(b.x + 12, b.y + b.height * y, { steps: 8 });
  await page.mouse.up();
}

test('the batting order: drag, Alt+arrows, undo and a position change', async () => {
  await openLineup();
  await bar().getByText('Staff lineup').waitFor();
  const first = await nameAt(0);
  const fourth = await nameAt(3);
  await drag(rows().nth(3).locator('.lu-grip'), rows().nth(0), { y: 0.25 });
  assert.equal(await nameAt(0), fourth);
  assert.equal(await nameAt(1), first);
  assert.equal(await rows().nth(0).getAttribute('aria-current'), 'true');
  await bar().getByText('Unsaved changes').waitFor();
  await bar().getByRole('button', { name: 'Undo' }).click();
  await bar().getByText('Staff lineup').waitFor();
  assert.equal(await nameAt(0), first);

  await rows().nth(0).focus();
  await page.keyboard.press('Alt+ArrowDown');
  assert.equal(await nameAt(1), first);
  assert.equal(await page.evaluate(() => document.activeElement?.getAttribute('data-drop')), 'slot-1');
  await page.keyboard.press('ArrowUp');
  assert.equal(await page.evaluate(() => document.activeElement?.getAttribute('data-drop')), 'slot-0');

  // Slot 2 takes another slot's position; that slot takes slot 2's.
  const mine = await rows().nth(1).locator('.tag').first().textContent();
  const other = await rows().nth(2).locator('.tag').first().textContent();
  await rows().nth(1).click();
  await detail().getByRole('button', { name: new RegExp(`^${other} `) }).click();
  assert.equal(await rows().nth(1).locator('.tag').first().textContent(), other);
  assert.equal(await rows().nth(2).locator('.tag').first().textContent(), mine);
  await page.screenshot({ path: join(out, 'lineup-batting.png') });
});

test('the depth chart: a bench hitter dragged onto a card, and a rest line', async () => {
  await page.getByRole('group', { name: 'Lineup card' }).getByRole('button', { name: 'Depth Chart' }).click();
  await bar().getByRole('button', { name: 'CPU Build Depth Chart' }).click();
  const ss = page.locator('.dc-card[data-drop="depth-SS"]');
  const benchRow = page.locator('.dc-bench-row:not(.head)').first();
  await page.locator('.dc-field').evaluate((el) => el.scrollIntoView({ block: 'center' }));
  const name = (await benchRow.locator('.dc-who > span').first().textContent()).trim();
  await drag(benchRow, ss);
  await page.waitForFunction(
    (n) => document.querySelector('.dc-card[data-drop="depth-SS"]')?.getAttribute('aria-label')?.endsWith(`backup ${n}`), name);
  await detail().getByRole('heading', { name: 'Shortstop' }).waitFor();

  // Another position, still with the staff's backup: the staff's rest line is marked on the
  // slider. A position left without a backup locks its slider, so take one that has one.
  const other = await page.evaluate(() => [...document.querySelectorAll('.dc-card[data-drop^="depth-"]')]
    .find((el) => el.getAttribute('data-drop') !== 'depth-SS' && !el.getAttribute('aria-label')?.endsWith('backup none'))
    ?.getAttribute('data-drop'));
  assert.ok(other, 'every other position is left without a backup');
  await page.locator(`.dc-card[data-drop="${other}"]`).click();
  const slider = detail().getByRole('slider', { name: 'Rest below' });
  await detail().locator('.slider-marks').getByText(/Staff/).waitFor();
  const before = Number(await slider.inputValue());
  // A line already at the top can only come down.
  const step = before >= 100 ? -1 : 1;
  await detail().getByRole('button', { name: step > 0 ? 'More rest below' : 'Less rest below' }).click();
  await page.waitForFunction(
    (v) => Number(document.querySelector('aside.detail input[type=range]')?.value) === v, before + step);
  await detail().locator('.slider-saved[title^="Now"]').waitFor();
  await page.screenshot({ path: join(out, 'lineup-depth.png') });
});

test('the pitching staff: rotation and closer, a refused card, then a save that lasts', async () => {
  await page.getByRole('group', { name: 'Lineup card' }).getByRole('button', { name: 'Pitching Staff' }).click();
  const card = (title) => page.locator('.lu-staff-card', { has: page.locator('.eyebrow', { hasText: title }) });
  const friday = await card('Friday').locator('.lu-staff-name').textContent();
  await card('Friday').click();
  const pick = detail().locator('.lu-choices button').first();
  const starter = (await pick.locator('.lu-stack > span').first().textContent()).trim();
  await pick.click();
  assert.equal(await card('Friday').locator('.lu-staff-name').textContent(), starter);
  assert.notEqual(starter, friday);

  await card('Ninth inning').click();
  const reliever = detail().locator('.lu-choices button').nth(1);
  const closer = (await reliever.locator('.lu-stack > span').first().textContent()).trim();
  await reliever.click();
  assert.equal(await card('Ninth inning').locator('.lu-staff-name').textContent(), closer);
  await page.screenshot({ path: join(out, 'lineup-pitching.png') });

  // A card the native checks refuse: its message stands in the bar, the edits stay.
  await page.route('**/invoke/save_lineup', async (route) => {
    const body = JSON.parse(route.request().postData());
    body.card.rotation[1] = body.card.rotation[0];
    await route.continue({ postData: JSON.stringify(body) });
  }, { times: 1 });
  await bar().getByRole('button', { name: 'Save Lineup' }).click();
  await bar().getByText('a pitcher can only start once in the rotation').waitFor();
  await bar().getByText('Unsaved changes').waitFor();

  await bar().getByRole('button', { name: 'Save Lineup' }).click();
  await page.getByText('Lineup saved').waitFor();
  await bar().getByText('Your lineup').waitFor();

  await page.reload();
  await page.getByRole('button', { name: 'Continue' }).click();
  await page.locator('.phase-actions').waitFor();
  await openLineup();
  await bar().getByText('Your lineup').waitFor();
  await page.getByRole('group', { name: 'Lineup card' }).getByRole('button', { name: 'Pitching Staff' }).click();
  assert.equal(await card('Friday').locator('.lu-staff-name').textContent(), starter);
  assert.equal(await card('Ninth inning').locator('.lu-staff-name').textContent(), closer);
  for (const [w, h] of [[1400, 900], [1280, 800], [1024, 680]]) {
    await page.setViewportSize({ width: w, height: h });
    for (const tab of ['Batting Order', 'Depth Chart', 'Pitching Staff']) {
      await page.getByRole('group', { name: 'Lineup card' }).getByRole('button', { name: tab }).click();
      await page.screenshot({ path: join(out, `lineup-${tab.split(' ')[0].toLowerCase()}-${w}.png`) });
    }
  }
  assert.deepEqual(errors, []);
});

test('leaving the page with unsaved edits asks first, and without them it does not', async () => {
  await page.getByRole('group', { name: 'Lineup card' }).getByRole('button', { name: 'Batting Order' }).click();
  await bar().getByText('Your lineup').waitFor();
  await rows().nth(0).focus();
  await page.keyboard.press('Alt+ArrowDown');
  await bar().getByText('Unsaved changes').waitFor();
  // The browser asks only on a page the user has interacted with by pointer.
  await bar().click({ position: { x: 4, y: 4 } });
  const asked = [];
  page.on('dialog', (dialog) => {
    asked.push(dialog.type());
    dialog.dismiss();
  });
  // "Stay": the reload never happens and the edit is still there.
  await assert.rejects(page.reload({ timeout: 3000 }), /Timeout/);
  assert.deepEqual(asked, ['beforeunload']);
  await bar().getByText('Unsaved changes').waitFor();

  await bar().getByRole('button', { name: 'Undo' }).click();
  await bar().getByText('Your lineup').waitFor();
  await page.reload();
  await page.getByRole('button', { name: 'Continue' }).waitFor();
  assert.deepEqual(asked, ['beforeunload']);
});
