// The development gallery of shared controls, portraits and charts, served by Vite's dev
// server, rendered in Chromium and kept as screenshots in e2e/out/.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { createInterface } from 'node:readline';
import { join, resolve } from 'node:path';

import { launch } from '../support/browser.mjs';

const uiDir = resolve(new URL('../../ui', import.meta.url).pathname);
const out = join(import.meta.dirname, '../out');
let vite;
let base;
let browser;

before(async () => {
  vite = spawn('npx', ['vite', '--host', '127.0.0.1', '--port', '0', '--clearScreen', 'false'], {
    cwd: uiDir, stdio: ['ignore', 'pipe', 'inherit'], detached: true,
  });
  const lines = createInterface({ input: vite.stdout });
  base = await new Promise((ok, fail) => {
    const timer = setTimeout(() => fail(new Error('vite printed no address')), 60000);
    lines.on('line', (line) => {
      // eslint-disable-next-line no-control-regex
      const m = line.replace(/\x1b\[[0-9;]*m/g, '').match(/(http:\/\/127\.0\.0\.1:\d+)/);
      if (m) { clearTimeout(timer); ok(m[1]); }
    });
  });
  browser = await launch();
});

after(async () => {
  await browser?.close();
  if (vite) process.kill(-vite.pid, 'SIGTERM');
});

for (const [name, query, probe] of [
  ['controls', '', 'button'],
  ['portraits', '?page=portraits', 'svg'],
]) {
  test(`the ${name} gallery renders without errors`, async () => {
    const page = await browser.newPage({ viewport: { width: 1400, height: 900 } });
    const errors = [];
    page.on('pageerror', (e) => errors.push(e));
    await page.goto(`${base}/gallery.html${query}`);
    await page.locator(probe).first().waitFor();
    await page.waitForTimeout(500);
    assert.ok(await page.locator(probe).count() > 3);
    await page.screenshot({ path: join(out, `gallery-${name}.png`), fullPage: true });
    assert.deepEqual(errors, []);
    await page.close();
  });
}
