import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, readFileSync, utimesSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

import { newCareer } from '../support/newCareer.mjs';
import { startServer } from '../support/server.mjs';
import { launch, openPage } from '../support/browser.mjs';

const out = join(import.meta.dirname, '../out');
let server;
let browser;
before(async () => {
  server = await startServer();
  browser = await launch();
  for (const name of ['Old Dynasty', 'New Dynasty']) {
    const made = await server.invoke('create_save', { name, universe: null, rules: null });
    assert.equal(made.status, 200, JSON.stringify(made.body));
  }
  // Played order does not depend on how fast the two were made.
  const saves = join(server.appDir, 'saves');
  utimesSync(join(saves, 'old-dynasty.sqlite'), 1_600_000_000, 1_600_000_000);
  assert.equal((await server.invoke('close_save')).status, 200);
});
after(async () => { await browser?.close(); await server?.stop(); });

async function openedSave() {
  const state = await server.invoke('game_state');
  return state.status === 200 ? state.body.save_id : null;
}

async function backToMenu(page) {
  await page.getByRole('button', { name: 'Main Menu' }).click();
  await page.getByTestId('app-version').filter({ hasText: 'v0.5.1' }).waitFor();
  assert.equal(await openedSave(), null);
}

test('Continue opens the most recently played save', async () => {
  const { page, errors } = await openPage(browser, server.address);
  const card = page.locator('.menu-continue');
  await card.waitFor();
  assert.equal(await card.locator('h2').textContent(), 'New Dynasty');
  assert.match(await card.textContent(), /2027 · Preseason · Today /);
  assert.match(await page.locator('.menu-section .eyebrow', { hasText: 'Load' }).textContent(), /Load 2/);
  await page.screenshot({ path: join(out, 'menu-saves.png') });
  await card.getByRole('button', { name: 'Continue' }).click();
  await page.locator('.menu').waitFor({ state: 'detached' });
  assert.equal(await openedSave(), 'new-dynasty');
  await backToMenu(page);
  assert.deepEqual(errors, []);
  await page.close();
});

test('a save picked from the list shows its preview and loads', async () => {
  const { page, errors } = await openPage(browser, server.address);
  await page.getByRole('button', { name: /^Old Dynasty/ }).click();
  const preview = page.getByRole('complementary', { name: 'Old Dynasty preview' });
  await preview.waitFor();
  assert.match(await preview.textContent(), /SchoolNot chosen yet/);
  assert.match(await preview.textContent(), /Season2027/);
  await page.screenshot({ path: join(out, 'menu-preview.png') });
  await preview.getByRole('button', { name: 'Load game' }).click();
  await page.locator('.menu').waitFor({ state: 'detached' });
  assert.equal(await openedSave(), 'old-dynasty');
  await backToMenu(page);
  assert.deepEqual(errors, []);
  await page.close();
});

test('the open save cannot be deleted; a closed one goes after the confirmation', async () => {
  const { page, errors } = await openPage(browser, server.address);
  assert.equal((await server.invoke('open_save', { id: 'old-dynasty' })).status, 200);
  await page.getByRole('button', { name: /^Old Dynasty/ }).click();
  await page.getByRole('button', { name: 'Delete save' }).click();
  let dialog = page.getByRole('dialog', { name: 'Delete save' });
  assert.match(await dialog.textContent(), /Delete “Old Dynasty”\?/);
  await dialog.getByRole('button', { name: 'Delete save' }).click();
  await dialog.getByText('close this save before deleting it').waitFor();
  await dialog.getByRole('button', { name: 'Cancel' }).click();

  assert.equal((await server.invoke('close_save')).status, 200);
  await page.getByRole('button', { name: 'Delete save' }).click();
  dialog = page.getByRole('dialog', { name: 'Delete save' });
  await page.screenshot({ path: join(out, 'menu-delete.png') });
  await dialog.getByRole('button', { name: 'Delete save' }).click();
  await dialog.waitFor({ state: 'detached' });
  assert.equal(await page.getByRole('button', { name: /^Old Dynasty/ }).count(), 0);
  assert.equal(await page.getByRole('complementary').count(), 0);
  assert.match(await page.locator('.menu-section .eyebrow', { hasText: 'Load' }).textContent(), /Load 1/);
  assert.ok(!existsSync(join(server.appDir, 'saves', 'old-dynasty.sqlite')));
  const listed = (await server.invoke('list_saves')).body.map((s) => s.id);
  assert.deepEqual(listed, ['new-dynasty']);
  assert.deepEqual(errors, []);
  await page.close();
});

// A disk fault in a leaf page of the players' table, which the open does not read: the check
// after the open finds it, the next thing the player does meets the damaged-save screen
// instead of a failing button, and the list marks the save damaged.
test('a save found damaged after it opened gives way to the damaged-save screen', async () => {
  await newCareer(server, 'Cracked');
  assert.equal((await server.invoke('close_save')).status, 200);
  const file = join(server.appDir, 'saves', 'cracked.sqlite');
  const sql = (q) => Number(execFileSync('sqlite3', ['-readonly', file, q], { encoding: 'utf8' }).trim());
  const pageSize = sql('PRAGMA page_size');
  const leaf = sql("SELECT MAX(pageno) FROM dbstat WHERE name = 'players' AND pagetype = 'leaf'");
  const bytes = readFileSync(file);
  bytes.fill(0x5a, (leaf - 1) * pageSize, leaf * pageSize);
  writeFileSync(file, bytes);
  utimesSync(file, 1_900_000_000, 1_900_000_000);
  const damaged = 'save file is damaged: database disk image is malformed';
  const listed = async () => (await server.invoke('list_saves')).body.find((s) => s.id === 'cracked');
  assert.equal((await listed()).damaged, undefined);

  const { page, errors } = await openPage(browser, server.address, { width: 1280, height: 800 });
  await page.getByRole('button', { name: 'Continue' }).click();
  await page.locator('.side-nav').waitFor();
  for (let tries = 0; (await listed()).damaged === undefined && tries < 100; tries++) {
    await new Promise((done) => setTimeout(done, 100));
  }
  assert.equal((await listed()).damaged, damaged);
  // The screen's own reads may have met the damage already; if not, the next step does.
  const alert = page.getByRole('alert');
  if ((await alert.count()) === 0) await page.locator('.side-nav button').nth(1).click();
  await alert.getByText('This save can’t be played.').waitFor();
  assert.match(await alert.textContent(), /database disk image is malformed/);
  await page.screenshot({ path: join(out, 'damaged-save-1280.png') });
  await page.setViewportSize({ width: 1024, height: 680 });
  await page.screenshot({ path: join(out, 'damaged-save-1024.png') });
  await backToMenu(page);
  await page.getByRole('button', { name: /^cracked\.sqlite/ }).waitFor();
  await page.screenshot({ path: join(out, 'menu-damaged-1024.png') });
  assert.deepEqual(errors, []);
  await page.close();
  assert.equal(readFileSync(file).compare(bytes), 0);
  assert.equal((await server.invoke('open_save', { id: 'cracked' })).body, damaged);
  assert.equal((await server.invoke('delete_save', { id: 'cracked' })).status, 200);
});

test('inside the shell: the school colours, and the navigation side or top, kept across runs', async () => {
  const program = await newCareer(server, 'Shell Dynasty');
  assert.equal((await server.invoke('close_save')).status, 200);

  const { page, errors } = await openPage(browser, server.address);
  const load = async () => {
    await page.getByRole('button', { name: /^Shell Dynasty/ }).click();
    await page.getByRole('button', { name: 'Load game' }).click();
    await page.locator('.sidebar .team-block .nick').filter({ hasText: program.nickname }).waitFor();
  };
  await load();
  assert.equal(await page.locator('.team-block .school').first().textContent(), program.school);
  const team = await page.evaluate(() => document.documentElement.style.getPropertyValue('--team'));
  assert.notEqual(team, '');
  assert.ok(await page.locator('.frame.nav-left nav.side-nav').isVisible());
  assert.equal(await page.locator('.side-nav-item[aria-current="page"]').count(), 1);
  assert.match(await page.locator('.cycle .current').textContent(), /Preseason/);
  await page.screenshot({ path: join(out, 'shell-left.png') });

  await page.getByRole('button', { name: 'Settings' }).click();
  await page.getByRole('dialog', { name: 'Settings' }).getByRole('button', { name: 'Top' }).click();
  await page.keyboard.press('Escape');
  await page.locator('.frame.nav-top nav.top-nav').waitFor();
  await page.screenshot({ path: join(out, 'shell-top.png') });

  // The position outlives the page: a fresh start opens the shell on top again.
  await page.getByRole('button', { name: 'Main Menu' }).click();
  await page.reload();
  await load();
  assert.ok(await page.locator('.frame.nav-top nav.top-nav').isVisible());
  await page.getByRole('button', { name: 'Main Menu' }).click();
  await page.getByTestId('app-version').filter({ hasText: 'v0.5.1' }).waitFor();
  assert.equal(await page.evaluate(() => document.documentElement.style.getPropertyValue('--team')), '');
  assert.deepEqual(errors, []);
  await page.close();
});
