// The Positions board beside its detail panel: a long name ends in an ellipsis before it
// pushes the position columns past the table's edge, at every window size. The names of a
// new world vary, so the board's first names are lengthened in the page.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';

import { startServer } from '../support/server.mjs';
import { launch, openPage } from '../support/browser.mjs';
import { checkFit, sizes } from '../support/shots.mjs';

let server;
let browser;
let page;
let errors;

before(async () => {
  server = await startServer();
  browser = await launch();
  await server.call('create_save', { name: 'Positions Fit', universe: null, rules: null });
  const program = (await server.call('list_programs'))[0];
  await server.call('choose_program', { programId: program.id, firstName: 'Pat', lastName: 'Rowan', recruiting: 40, scouting: 30, development: 30 });
  ({ page, errors } = await openPage(browser, server.address, sizes[0]));
  await page.getByRole('button', { name: 'Continue' }).click();
  await page.locator('.side-nav').waitFor();
});
after(async () => { await browser?.close(); await server?.stop(); });

test('a long name on the Positions board keeps every position column inside the table', async () => {
  await page.locator('.side-nav').getByRole('button', { name: 'Positions', exact: true }).click();
  await page.locator('.pos-board tbody tr').first().waitFor();
  await page.evaluate(() => {
    for (const link of [...document.querySelectorAll('.pos-board .cell-name > :first-child')].slice(0, 3))
      link.textContent = 'Benjamin Greenwoodson-Whitaker';
  });
  for (const size of sizes) {
    await page.setViewportSize(size);
    await page.waitForTimeout(200);
    await checkFit(page, 'positions-long-name', size);
  }
  assert.deepEqual(errors, []);
});
