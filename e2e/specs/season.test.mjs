// A season driven from the action bar alone, from the preseason into recruiting, with the
// bar's menus, toasts and the preseason schedule checked at the window sizes the game runs at.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { join } from 'node:path';

import { startServer } from '../support/server.mjs';
import { launch, openPage } from '../support/browser.mjs';
import { shoot } from '../support/shots.mjs';

const out = join(import.meta.dirname, '../out');
const sizes = [{ width: 1024, height: 680 }, { width: 1280, height: 800 }, { width: 1400, height: 900 }];
let server;
let browser;

async function makeSave(name, universe, rules) {
  const made = await server.invoke('create_save', { name, universe, rules });
  assert.equal(made.status, 200, JSON.stringify(made.body));
  const program = (await server.invoke('list_programs')).body[0];
  const chosen = await server.invoke('choose_program', {
    programId: program.id, firstName: 'Pat', lastName: 'Rowan', recruiting: 40, scouting: 30, development: 30,
  });
  assert.equal(chosen.status, 200, JSON.stringify(chosen.body));
  assert.equal((await server.invoke('close_save')).status, 200);
}

before(async () => {
  server = await startServer();
  browser = await launch();
  // The default league has the long school names; fifty programs make a quick season.
  await makeSave('Long Names', null, null);
  const fifty = (await server.invoke('universe_detail', { id: 'builtin-fifty' })).body;
  await makeSave('Short Season', fifty, { field: 16 });
});
after(async () => { await browser?.close(); await server?.stop(); });

async function load(page, name) {
  await page.getByRole('button', { name: new RegExp(`^${name}`) }).click();
  await page.getByRole('button', { name: 'Load game' }).click();
  await page.locator('.phase-actions').waitFor();
}

const phaseNow = (page) => page.locator('.cycle .current').textContent();

// Labels that overflow their box are cut; every label of an open menu must fit.
async function cutLabels(page) {
  return page.evaluate(() => [...document.querySelectorAll('.select-pop .select-label')]
    .filter((el) => el.scrollWidth > el.clientWidth).map((el) => el.textContent));
}

test('the swap options keep their Miles column inside the panel at every window size', async () => {
  const { page, errors } = await openPage(browser, server.address);
  await load(page, 'Long Names');
  await page.getByRole('button', { name: 'Schedule' }).first().click();
  const options = page.locator('.swap-options');
  await options.locator('tbody tr').first().waitFor();
  for (const size of sizes) {
    await page.setViewportSize(size);
    const [miles, panel] = await Promise.all([
      options.locator('th', { hasText: 'Mi' }).boundingBox(),
      page.locator('.detail').boundingBox(),
    ]);
    assert.ok(miles.x + miles.width <= panel.x + panel.width, `Mi cut at ${size.width}: ${JSON.stringify({ miles, panel })}`);
    const clipped = await options.evaluate((el) => el.scrollWidth > el.clientWidth);
    assert.equal(clipped, false, `the table scrolls sideways at ${size.width}`);
    await page.screenshot({ path: join(out, `swaps-${size.width}.png`) });
  }
  // The week's games with the long school names: each name whole or ending in an ellipsis.
  await page.locator('nav').getByRole('button', { name: /^Scoreboard/ }).click();
  await page.locator('.sb-card').first().waitFor();
  await shoot(page, 'scoreboard-long-names');
  assert.deepEqual(errors, []);
  await page.close();
});

test('the action bar alone leads from the preseason into recruiting', async () => {
  const { page, errors } = await openPage(browser, server.address, sizes[0]);
  await load(page, 'Short Season');
  const bar = page.locator('.phase-actions');
  const press = async (name) => bar.getByRole('button', { name, exact: true }).click();
  const pick = async (entry) => {
    await bar.getByRole('button', { name: 'More sims' }).click();
    await page.getByRole('option', { name: new RegExp(`^${entry}`) }).click();
  };
  const reach = async (phase) => page.locator('.cycle .current', { hasText: phase }).waitFor({ state: 'attached' });

  assert.match(await phaseNow(page), /Preseason/);
  await shoot(page, 'walk-preseason');
  await press('Start Season');
  // The training picks are still unspent: the bar asks before it starts the season.
  await bar.locator('.confirm-go').click();
  await reach('Regular Season');

  // A week played opens its report in place of the result toast.
  await press('Sim Week 1');
  const report = page.getByRole('dialog', { name: 'Week 1 report' });
  await report.getByRole('button', { name: 'Week 2', exact: true }).waitFor();
  await shoot(page, 'walk-week-report');
  await report.getByRole('button', { name: 'Week 2', exact: true }).click();
  await shoot(page, 'walk-home');
  // The week's scores and a box score from them.
  await page.locator('nav').getByRole('button', { name: /^Scoreboard/ }).click();
  await page.locator('.sb-card').first().waitFor();
  await shoot(page, 'walk-scoreboard');
  await page.locator('nav').getByRole('button', { name: /^Home/ }).click();

  // The menu's labels stay whole at every window size.
  for (const size of sizes) {
    await page.setViewportSize(size);
    await bar.getByRole('button', { name: 'More sims' }).click();
    await page.locator('.select-pop .select-option').first().waitFor();
    assert.deepEqual(await cutLabels(page), [], `cut labels at ${size.width}`);
    await page.screenshot({ path: join(out, `more-sims-${size.width}.png`) });
    await page.keyboard.press('Escape');
  }
  await page.setViewportSize(sizes[0]);
  await pick('Sim to End of Season');
  await page.getByRole('dialog', { name: 'Weeks 2–99 report' }).getByRole('button', { name: 'Postseason', exact: true }).click();
  await press('Start Postseason');
  await reach('Postseason');
  await shoot(page, 'walk-postseason');

  await pick('Sim to End of Postseason');
  await page.locator('nav').getByRole('button', { name: /^Home/ }).click();
  await page.locator('.home-results').waitFor();
  await shoot(page, 'walk-postseason-home');
  await press('Season Review');
  await reach('Season Review');
  // Team Review leads to National Review, and each review screen on to the next, until
  // the phase itself can advance.
  await page.getByRole('heading', { name: 'Team Review' }).waitFor();
  const next = bar.locator('.btn-primary').first();
  for (let n = 0; n < 6; n++) {
    const label = (await next.textContent()).trim();
    await page.waitForLoadState('networkidle');
    await shoot(page, `walk-review-${n}`);
    if (label === 'Continue to Budget') break;
    await next.click();
    await bar.locator('.btn-primary').filter({ hasNotText: label }).first().waitFor();
  }
  // The coach's points load with the review; unplaced points ask for a second press.
  await page.waitForLoadState('networkidle');
  await press('Continue to Budget');
  const budget = page.locator('.cycle .current', { hasText: 'Budget' });
  // The phase strip is hidden at the narrow size: wait for the step to be there, not shown.
  await bar.locator('.confirm-go').or(budget).first().waitFor({ state: 'attached' });
  if (await bar.locator('.confirm-go').count()) await bar.locator('.confirm-go').click();
  await reach('Budget');
  await page.locator('.budget-books').waitFor();
  await shoot(page, 'walk-budget');
  await press('Continue to Roster Turnover');
  await reach('Roster Turnover');
  await page.waitForLoadState('networkidle');
  await shoot(page, 'walk-departing');
  // The departing seniors lead to the cuts, and the cuts to recruiting.
  assert.deepEqual(await bar.getByRole('button').allTextContents(), ['Continue to Cut Players']);
  await press('Continue to Cut Players');
  await page.getByRole('heading', { name: 'Cut Players' }).waitFor();
  await shoot(page, 'walk-cuts');
  assert.deepEqual(await bar.getByRole('button').allTextContents(), ['Start Recruiting']);
  await press('Start Recruiting');
  await reach('Recruiting');
  assert.equal((await server.invoke('game_state')).body.phase, 'recruiting');
  await page.screenshot({ path: join(out, 'recruiting-reached.png') });
  assert.deepEqual(errors, []);
  await page.close();
});
