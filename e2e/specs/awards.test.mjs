// The awards ceremony of a closed season: its fourteen steps with announce and skip,
// the side panel, the summary, and the summary again on a second visit.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { join } from 'node:path';

import { startServer } from '../support/server.mjs';
import { launch, openPage } from '../support/browser.mjs';
import { makeClosedSeason } from '../support/closedSeason.mjs';

const out = join(import.meta.dirname, '../out');
const sizes = [{ width: 1024, height: 680 }, { width: 1280, height: 800 }, { width: 1400, height: 900 }];
let server;
let browser;

before(async () => {
  server = await startServer();
  browser = await launch();
  await makeClosedSeason(server);
});
after(async () => { await browser?.close(); await server?.stop(); });

// Each card's computed opacity and whether it takes room on the stage, once the entrance
// animation of the last card of the row has had time to end.
async function cardsShown(stage) {
  await stage.page().waitForTimeout(1200);
  return stage.locator('.award-card').evaluateAll((cards) => cards.map((card) => {
    const box = card.getBoundingClientRect();
    return {
      state: card.classList.contains('winner') ? 'winner' : card.classList.contains('out') ? 'out' : 'finalist',
      opacity: Number(getComputedStyle(card).opacity),
      drawn: box.width > 0 && box.height > 0,
    };
  }));
}

test('the ceremony walks its fourteen steps and reopens on the summary', async () => {
  const { page, errors } = await openPage(browser, server.address, sizes[2]);
  await page.getByRole('button', { name: 'Continue' }).click();
  await page.locator('.phase-actions').waitFor();
  await page.locator('nav').getByRole('button', { name: 'Awards' }).click();
  const header = page.locator('.page-header');
  await header.getByText('1 of 14').waitFor();

  // Player of the Year has several finalists: announced first, then the winner shows.
  const stage = page.locator('.ceremony-stage');
  await stage.getByText(/^\d+ finalists$/).waitFor();
  const finalists = await cardsShown(stage);
  assert.ok(finalists.length > 1);
  assert.deepEqual(finalists, finalists.map(() => ({ state: 'finalist', opacity: 1, drawn: true })));
  await page.screenshot({ path: join(out, 'awards-finalists-1400.png') });
  await header.getByRole('button', { name: 'Announce Winner' }).click();
  await stage.locator('.ceremony-sub', { hasText: /^Winner$/ }).waitFor();
  // The winner stands in full, the others dimmed to 45 %.
  const announced = await cardsShown(stage);
  assert.deepEqual(announced.filter((c) => c.state === 'winner'), [{ state: 'winner', opacity: 1, drawn: true }]);
  assert.deepEqual(new Set(announced.filter((c) => c.state !== 'winner').map((c) => `${c.state} ${c.opacity}`)), new Set(['out 0.45']));
  for (const size of sizes.slice(0, 2)) {
    await page.setViewportSize(size);
    await page.screenshot({ path: join(out, `awards-winner-${size.width}.png`) });
  }
  await page.setViewportSize(sizes[2]);
  const winner = (await stage.locator('.award-card.winner .award-name').textContent()).replace(/\s+/g, ' ').trim();
  const side = page.locator('aside.detail');
  await side.getByRole('button', { name: new RegExp(`Player of the Year.*${winner}`) }).first().waitFor();

  // Walk on to the end: every later step leads on with Next, Skip or All Winners.
  for (let n = 2; n <= 14; n++) {
    const next = header.getByRole('button', { name: /^(Next: |All Winners|Skip$)/ });
    await next.first().click();
    if (n < 14) {
      await header.getByText(`${n} of 14`).waitFor();
      // Whatever a step puts on stage is drawn: no card is left see-through.
      for (const card of await cardsShown(stage)) assert.ok(card.drawn && card.opacity >= 0.45, `step ${n}: ${JSON.stringify(card)}`);
    }
    if (n === 6) {
      for (const size of sizes) {
        await page.setViewportSize(size);
        await page.screenshot({ path: join(out, `awards-team-${size.width}.png`) });
      }
      await page.setViewportSize(sizes[2]);
    }
  }
  if (await header.getByText('14 of 14').count()) await header.getByRole('button', { name: /^(All Winners|Skip)$/ }).first().click();
  await header.getByRole('button', { name: 'Replay' }).waitFor();
  await page.getByText('Your program').waitFor();
  for (const size of sizes) {
    await page.setViewportSize(size);
    await page.screenshot({ path: join(out, `awards-summary-${size.width}.png`) });
  }

  // A second visit opens on the summary; Replay starts again at step 1.
  await page.locator('nav').getByRole('button', { name: 'Stats' }).click();
  await page.locator('nav').getByRole('button', { name: 'Awards' }).click();
  await header.getByRole('button', { name: 'Replay' }).click();
  await header.getByText('1 of 14').waitFor();
  assert.deepEqual(errors, []);
  await page.close();
});
