import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';

import { startServer } from '../support/server.mjs';
import { launch, openPage } from '../support/browser.mjs';

let server;
let browser;
before(async () => { server = await startServer(); browser = await launch(); });
after(async () => { await browser?.close(); await server?.stop(); });

test('the settings dialog turns reduce motion on and stores it', async () => {
  const { page, errors } = await openPage(browser, server.address);
  await page.getByRole('button', { name: 'Settings' }).click();
  const dialog = page.getByRole('dialog', { name: 'Settings' });
  await dialog.waitFor();
  await dialog.getByRole('switch', { name: 'Reduce motion' }).click();
  await page.waitForFunction(() => document.documentElement.dataset.motion === 'reduce');
  await page.screenshot({ path: join(import.meta.dirname, '../out/settings.png') });
  const settings = JSON.parse(readFileSync(join(server.appDir, 'settings.json'), 'utf8'));
  assert.equal(settings.reduce_motion, true);
  assert.equal(settings.fullscreen, false);
  assert.deepEqual(errors, []);
  await page.close();
});
