import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { readdirSync } from 'node:fs';
import { join } from 'node:path';

import { startServer } from '../support/server.mjs';
import { launch, openPage } from '../support/browser.mjs';

const out = join(import.meta.dirname, '../out');
let server;
let browser;
before(async () => { server = await startServer(); browser = await launch(); });
after(async () => { await browser?.close(); await server?.stop(); });

test('the main menu shows the field, the wordmark and its foot', async () => {
  const { page, errors } = await openPage(browser, server.address);
  await page.getByTestId('app-version').filter({ hasText: 'v0.5.1' }).waitFor();
  const wordmark = page.locator('header.wordmark');
  assert.equal((await wordmark.locator('h1').textContent()).trim(), 'Hallowmark');
  assert.equal(await wordmark.locator('.eyebrow').textContent(), 'College Baseball');
  const field = page.locator('svg.menu-field');
  assert.ok(await field.isVisible());
  const box = await field.boundingBox();
  assert.deepEqual([box.width, box.height], [1400, 900]);
  assert.equal(await page.locator('.menu-art .pennant-empty').count(), 1);
  for (const name of ['Achievements', 'Settings', 'Quit']) {
    assert.ok(await page.getByRole('button', { name }).isVisible(), name);
  }
  assert.equal(await page.getByRole('group', { name: 'UI scale' }).count(), 1);
  await page.screenshot({ path: join(out, 'menu.png') });
  assert.deepEqual(errors, []);
  await page.close();
});

test('the achievements open in their dialog, all still locked', async () => {
  const { page, errors } = await openPage(browser, server.address);
  await page.getByRole('button', { name: 'Achievements' }).click();
  const dialog = page.getByRole('dialog', { name: 'Achievements' });
  await dialog.locator('.achievements li').first().waitFor();
  assert.equal(await dialog.locator('.achievements li').count(), 25);
  assert.equal(await dialog.locator('.achievements li.unlocked').count(), 0);
  assert.equal(await dialog.getByRole('meter', { name: 'Unlocked' }).getAttribute('aria-valuemax'), '25');
  assert.match(await dialog.locator('.achievements-head').textContent(), /0 of 25/);
  // The list scrolls inside the dialog; the meter keeps its height beside it.
  assert.equal((await dialog.getByRole('meter', { name: 'Unlocked' }).boundingBox()).height, 6);
  await page.screenshot({ path: join(out, 'achievements.png') });
  await page.keyboard.press('Escape');
  await dialog.waitFor({ state: 'detached' });
  assert.deepEqual(errors, []);
  await page.close();
});

test('a script error shows the crash screen, and the next start shows the crash notice', async () => {
  const { page } = await openPage(browser, server.address);
  await page.getByTestId('app-version').filter({ hasText: 'v0.5.1' }).waitFor();
  // A reply of the wrong shape makes the achievements list throw while rendering.
  await page.route('**/invoke/achievements', (route) =>
    route.fulfill({ status: 200, contentType: 'application/json', body: '{"broken":true}' }));
  await page.getByRole('button', { name: 'Achievements' }).click();
  await page.getByRole('heading', { name: 'Something broke.' }).waitFor();
  const report = page.locator('pre.crash-report');
  await report.filter({ hasText: 'UI error' }).waitFor();
  assert.match(await report.textContent(), /Components:/);
  assert.ok(await page.getByRole('button', { name: 'Copy Report' }).isEnabled());
  await page.screenshot({ path: join(out, 'crash.png') });

  const logs = join(server.appDir, 'logs');
  assert.equal(readdirSync(logs).filter((n) => /^crash-.*\.txt$/.test(n)).length, 1);

  await page.unroute('**/invoke/achievements');
  await Promise.all([page.waitForEvent('load'), page.getByRole('button', { name: 'Main Menu' }).click()]);
  const notice = page.locator('.crash-notice');
  await notice.waitFor();
  assert.match(await notice.textContent(), /The game closed unexpectedly last time\. A report was saved\./);
  await page.getByRole('button', { name: 'Dismiss' }).click();
  await notice.waitFor({ state: 'detached' });
  // The notice goes at once; its dismissal reaches the native side a moment later.
  for (let tries = 0; tries < 50 && (await server.invoke('last_crash')).body !== null; tries++) {
    await new Promise((ok) => setTimeout(ok, 100));
  }
  assert.equal((await server.invoke('last_crash')).body, null);
  await page.reload();
  await page.getByTestId('app-version').filter({ hasText: 'v0.5.1' }).waitFor();
  assert.equal(await page.locator('.crash-notice').count(), 0);
  await page.close();
});
