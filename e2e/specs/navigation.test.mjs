// The side navigation in the smallest windows: a list longer than its box shows
// that it scrolls, and a phase change brings the new current entry into view.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { join } from 'node:path';

import { startServer } from '../support/server.mjs';
import { launch, openPage } from '../support/browser.mjs';

const out = join(import.meta.dirname, '../out');
const sizes = [{ width: 1280, height: 800 }, { width: 1024, height: 680 }];
let server;
let browser;

before(async () => {
  server = await startServer();
  browser = await launch();
  // One save in the preseason for each window size.
  for (const size of sizes) {
    await server.call('create_save', { name: `Nav ${size.width}`, universe: null, rules: null });
    const program = (await server.call('list_programs'))[0];
    await server.call('choose_program', { programId: program.id, firstName: 'Pat', lastName: 'Rowan', recruiting: 40, scouting: 30, development: 30 });
    await server.call('close_save');
  }
});
after(async () => { await browser?.close(); await server?.stop(); });

// The current entry's box against the navigation's visible box.
async function currentInView(page) {
  return page.evaluate(() => {
    const nav = document.querySelector('.side-nav');
    const item = nav?.querySelector('[aria-current="page"]');
    if (!nav || !item) return { found: false };
    const box = nav.getBoundingClientRect();
    const at = item.getBoundingClientRect();
    return { found: true, label: item.textContent, inside: at.top >= box.top - 0.5 && at.bottom <= box.bottom + 0.5 };
  });
}

for (const size of sizes) {
  test(`at ${size.width}×${size.height} the list shows it scrolls and a phase change shows the new current entry`, async () => {
    const { page, errors } = await openPage(browser, server.address, size);
    await page.getByRole('button', { name: new RegExp(`^Nav ${size.width}`) }).click();
    await page.getByRole('button', { name: 'Load game' }).click();
    const nav = page.locator('.side-nav');
    await page.locator('.phase-actions').waitFor();

    const scrolls = await nav.evaluate((el) => el.scrollHeight > el.clientHeight);
    assert.ok(scrolls, 'the preseason list fits: nothing to show');
    assert.ok(await nav.evaluate((el) => el.classList.contains('cut-below')), 'a cut list shows no fade at its foot');

    // Down to the Office group, then the season starts: Home is the new current entry.
    await nav.getByRole('button', { name: 'History' }).click();
    await page.getByRole('heading', { name: 'History' }).first().waitFor();
    assert.ok(await nav.evaluate((el) => el.scrollTop > 0));
    assert.ok(await nav.evaluate((el) => el.classList.contains('cut-above')), 'a list scrolled down shows no fade at its head');
    await page.locator('.phase-actions').getByRole('button', { name: 'Start Season' }).click();
    const confirm = page.locator('.phase-actions').getByRole('button', { name: /^Start With/ });
    if (await confirm.count()) await confirm.click();
    await page.waitForFunction(() => document.querySelector('.side-nav [aria-current="page"]')?.textContent === 'Home');
    const seen = await currentInView(page);
    assert.deepEqual(seen, { found: true, label: 'Home', inside: true }, `after the phase change at ${size.width}`);

    // The screen the user picks stays where the list was scrolled to.
    await nav.getByRole('button', { name: 'Career' }).click();
    assert.equal((await currentInView(page)).inside, true);
    await page.screenshot({ path: join(out, `navigation-${size.width}.png`) });

    // Every entry reads whole, also the season review's longest word with its badge,
    // drawn here as a copy of a task entry.
    const cut = await nav.evaluate((el) => {
      const task = el.querySelector('.side-nav-item');
      const copy = task.cloneNode(true);
      copy.classList.add('task');
      copy.querySelector('span').textContent = 'Evaluation';
      const badge = document.createElement('span');
      badge.className = 'badge';
      badge.textContent = '12';
      copy.append(badge);
      el.prepend(copy);
      const labels = [...el.querySelectorAll('.side-nav-item > span:not(.badge):not(.nav-done)')];
      const out = labels.filter((s) => s.scrollWidth > s.clientWidth + 0.5).map((s) => s.textContent);
      copy.remove();
      return out;
    });
    assert.deepEqual(cut, []);
    assert.deepEqual(errors, []);
    await page.close();
  });
}
