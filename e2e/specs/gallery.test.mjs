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

// One program's stored hometown reply: 34 players from 12 states, Houston the campus.
test('the hometown map draws its dots, zooms, pans and pins a town of several players', async () => {
  const page = await browser.newPage({ viewport: { width: 1400, height: 900 } });
  const errors = [];
  page.on('pageerror', (e) => errors.push(e));
  await page.goto(`${base}/gallery.html?page=hometowns`);
  const map = page.getByRole('img', { name: 'Hometowns of 34 Texas players' });
  await map.waitFor();
  const towns = map.locator('circle.map-town');
  assert.ok(await towns.count() > 10);
  assert.equal(await map.locator('path.map-campus').count(), 1);
  const tile = async (label) => (await page.locator('.stat', { has: page.locator('.label', { hasText: new RegExp(`^${label}$`) }) }).textContent()).replace(/\s+/g, ' ');
  assert.match(await tile('Players'), /34\s*12 states/);
  assert.match(await tile('In-state'), /59%\s*20 from TX/);
  assert.match(await tile('Within 250 mi'), /53%\s*18 players/);
  assert.match(await tile('Median distance'), /238 mi\s*Farthest 1,664 mi/);
  await page.screenshot({ path: join(out, 'hometowns-1400.png') });

  // The biggest dot is Dallas's four players: a click pins their list.
  const biggest = towns.first();
  assert.equal(await biggest.getAttribute('r'), String(4 + 3.2 * Math.sqrt(3)));
  const box = await biggest.boundingBox();
  await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
  const pin = page.getByRole('dialog', { name: 'Dallas, TX' });
  await pin.waitFor();
  assert.equal(await pin.locator('.map-pin-list button').count(), 4);
  await page.screenshot({ path: join(out, 'hometowns-pinned-1400.png') });
  await page.keyboard.press('Escape');
  await pin.waitFor({ state: 'detached' });

  // Zoom in, pan by dragging, and zoom in up to 12 where the button gives out.
  const group = map.locator('g');
  const zoomIn = page.getByRole('button', { name: 'Zoom in' });
  await zoomIn.click();
  await page.getByRole('button', { name: 'Reset zoom' }).waitFor();
  const before = await group.getAttribute('transform');
  const frame = await map.boundingBox();
  await page.mouse.move(frame.x + 300, frame.y + 300);
  await page.mouse.down();
  await page.mouse.move(frame.x + 360, frame.y + 330, { steps: 5 });
  await page.mouse.up();
  assert.notEqual(await group.getAttribute('transform'), before, 'a drag pans the map');
  await page.mouse.move(frame.x + 500, frame.y + 300);
  await page.mouse.wheel(0, -400);
  await page.waitForFunction(() => /scale\((\d+(\.\d+)?)\)/.exec(document.querySelector('.map-svg g').getAttribute('transform'))[1] > 2);
  for (let i = 0; i < 4; i++) if (await zoomIn.isEnabled()) await zoomIn.click();
  assert.equal(await zoomIn.isDisabled(), true);
  assert.match(await group.getAttribute('transform'), /scale\(12\)/);
  await page.screenshot({ path: join(out, 'hometowns-zoomed-1400.png') });
  await page.getByRole('button', { name: 'Reset zoom' }).click();
  for (const size of [{ width: 1280, height: 800 }, { width: 1024, height: 680 }]) {
    await page.setViewportSize(size);
    await page.screenshot({ path: join(out, `hometowns-${size.width}.png`) });
  }
  assert.deepEqual(errors, []);
  await page.close();
});
