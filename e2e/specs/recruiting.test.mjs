// A recruiting year played in the page as a new coach plays it: the primer, the board and
// its filters, a recruit card, targeting, scouting, pitching card by card and with
// Auto-pitch, the staff finishing a week, the week reports, signing day's waves, the
// signed board and the class rankings.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { join } from 'node:path';

import { startServer } from '../support/server.mjs';
import { launch, openPage } from '../support/browser.mjs';

const out = join(import.meta.dirname, '../out');
const sizes = [{ width: 1024, height: 680 }, { width: 1280, height: 800 }, { width: 1400, height: 900 }];
let server;
let browser;
let page;
let errors;

async function invoke(name, args = {}) {
  const reply = await server.invoke(name, args);
  assert.equal(reply.status, 200, `${name}: ${JSON.stringify(reply.body)}`);
  return reply.body;
}

before(async () => {
  server = await startServer();
  browser = await launch();
  // Fifty programs play a season in seconds; the commands bring the save to recruiting.
  const fifty = await invoke('universe_detail', { id: 'builtin-fifty' });
  await invoke('create_save', { name: 'Recruiting Year', universe: fifty, rules: { field: 16 } });
  const program = (await invoke('list_programs'))[0];
  await invoke('choose_program', {
    programId: program.id, firstName: 'Pat', lastName: 'Rowan', recruiting: 40, scouting: 30, development: 30,
  });
  let state = await invoke('game_state');
  while (state.phase !== 'recruiting') {
    const playing = state.phase === 'regular_season' || state.phase === 'postseason';
    state = playing && !state.can_advance ? await invoke('sim', { scope: 'phase' }) : await invoke('advance');
  }
  await invoke('close_save');
  ({ page, errors } = await openPage(browser, server.address));
  await page.getByRole('button', { name: /^Recruiting Year/ }).click();
  await page.getByRole('button', { name: 'Load game' }).click();
  await page.locator('.phase-actions').waitFor();
});
after(async () => { await browser?.close(); await server?.stop(); });

const dialog = (label) => page.getByRole('dialog', { name: label });
const card = () => page.locator('.recruit-card');
const bar = () => page.locator('.phase-actions');
const rows = () => page.locator('.rec-table tbody tr');

async function shots(name) {
  for (const size of sizes) {
    await page.setViewportSize(size);
    await page.waitForTimeout(150);
    await page.screenshot({ path: join(out, `${name}-${size.width}.png`) });
  }
}

// Presses a phase action, confirming it when the bar asks.
async function pressBar(name) {
  await bar().getByRole('button', { name, exact: true }).click();
  const confirm = bar().getByRole('button', { name: /^End With|^Staff Signs/ });
  if (await confirm.isVisible().catch(() => false)) await confirm.click();
}

test('the recruiting primer opens on the first visit and walks its pages', async () => {
  const primer = dialog('How recruiting works');
  await primer.waitFor();
  const titles = [];
  for (let n = 0; n < 6; n++) {
    titles.push(await primer.locator('h2').textContent());
    if (n === 1) {
      await primer.getByRole('button', { name: 'Pitch', exact: true }).click();
      await primer.getByText(/^\+9 interest\. Past .+, up to 2nd\.$/).waitFor();
    }
    if (n === 3) {
      await primer.getByRole('button', { name: 'Scout' }).first().click();
      await primer.getByText('Overrated').waitFor();
    }
    if (n < 5) await primer.getByRole('button', { name: 'Next' }).click();
  }
  assert.deepEqual(titles, ['No Offers', 'Pitch', 'Targets', 'Scout', 'Four Weeks', 'Then Signing Day']);
  await primer.getByRole('button', { name: 'Start Recruiting' }).click();
  await primer.waitFor({ state: 'detached' });
  assert.equal(await page.evaluate(() => localStorage.getItem('recruiting-primer-seen')), '1');
});

test('the board filters and sorts, and a row opens its recruit card', async () => {
  await page.getByRole('group', { name: 'View' }).getByRole('button', { name: 'Board' }).click();
  await rows().first().waitFor();
  assert.match(await page.locator('.rec-count').textContent(), /^Top 400 of 500$/);

  // A hometown typed in another case finds that hometown's recruits; the search also
  // matches names, so a recruit named like the town stays in the list.
  const home = (await rows().first().locator('.rc-home-text').textContent()).split(',')[0];
  await page.getByRole('searchbox', { name: 'Search' }).fill(home.toUpperCase());
  await page.waitForTimeout(200);
  const found = await rows().evaluateAll((trs) =>
    trs.map((tr) => `${tr.querySelector('.rc-name-text')?.textContent ?? ''} ${tr.querySelector('.rc-home-text')?.textContent ?? ''}`));
  assert.ok(found.length > 0 && found.every((t) => t.toLowerCase().includes(home.toLowerCase())), found.join(' | '));
  await page.locator('.rec-toolbar .btn', { hasText: 'Clear' }).click();
  await page.locator('.rec-count', { hasText: 'Top 400 of 500' }).waitFor();

  // Sorting by interest puts the races the user leads first.
  await page.locator('.rec-table th', { hasText: 'Interest' }).click();
  const places = (await rows().locator('.rc-rank').allTextContents()).map((t) => parseInt(t, 10));
  assert.ok(places.length > 10);
  assert.deepEqual(places, [...places].sort((a, b) => a - b));
  await page.locator('.rec-table th', { hasText: 'Interest' }).click();
  const flipped = (await rows().locator('.rc-rank').allTextContents()).map((t) => parseInt(t, 10));
  assert.ok(flipped[0] > places[0]);

  await rows().nth(1).click();
  const name = (await rows().nth(1).locator('.rc-name-text').textContent()).trim();
  await card().locator('h2', { hasText: name }).waitFor();
  await card().getByText('Bats / Throws:').waitFor();
  // The card's interest table shows every school whole and every part of its total.
  for (const size of [{ width: 1280, height: 800 }, { width: 1024, height: 680 }]) {
    await page.setViewportSize(size);
    await page.waitForTimeout(150);
    const table = card().locator('.rc-interest');
    const heads = await table.locator('th').evaluateAll((ths) => ths.filter((th) => th.offsetWidth > 0).map((th) => th.textContent.trim()));
    assert.deepEqual(heads, ['School', 'Pr', 'Loc', 'PT', 'Fit', 'Fac', 'Pit', 'Tot'], `at ${size.width}`);
    const lines = await table.locator('tbody tr').evaluateAll((trs) => trs.map((tr) => {
      const school = tr.querySelector('.rc-school-name');
      const cells = [...tr.querySelectorAll('td')].filter((td) => td.offsetWidth > 0).slice(1).map((td) => Number(td.textContent));
      return {
        school: school.textContent.trim(),
        whole: school.scrollWidth <= school.clientWidth + 1 && school.scrollHeight <= school.clientHeight + 1,
        parts: cells.slice(0, -1).reduce((a, b) => a + b, 0),
        total: cells.at(-1),
      };
    }));
    assert.ok(lines.length >= 10, `at ${size.width}: ${lines.length} lines`);
    for (const line of lines) {
      assert.match(line.school, /^\p{L}[\p{L} .'&-]*$/u, `at ${size.width}: ${JSON.stringify(line)}`);
      assert.ok(line.whole, `at ${size.width}: ${line.school} is cut`);
      assert.equal(line.parts, line.total, `at ${size.width}: ${line.school}'s parts`);
    }
  }
  await page.setViewportSize({ width: 1400, height: 900 });
  await shots('recruiting-board');
});

test('a recruit is targeted, scouted with S and pitched card by card', async () => {
  const name = (await card().locator('h2').textContent()).trim();
  await card().getByRole('button', { name: 'Add to targets' }).click();
  await card().getByRole('button', { name: 'Remove from targets' }).waitFor();
  await page.getByRole('group', { name: 'View' }).getByRole('button', { name: /^Targets/ }).click();
  await page.locator('.rec-table .rc-name', { hasText: name.split(' ').pop() }).waitFor();

  await page.locator('.rec-table').click({ position: { x: 5, y: 5 } });
  await page.keyboard.press('s');
  await card().getByText('Report in').waitFor();
  await card().locator('.eyebrow', { hasText: 'Scouting' }).waitFor();

  await page.keyboard.press('1');
  const pitch = page.locator('.pitch-dialog');
  await pitch.waitFor();
  assert.equal((await pitch.locator('h2').textContent()).trim(), name);
  const labels = await pitch.locator('.pc-risk-label').allTextContents();
  assert.equal(labels.length, 3);
  for (const label of labels) assert.match(label, /^(Safe|Busts|\d+%)$/);
  await shots('pitch-dialog');
  for (let n = 0; n < 8 && (await pitch.locator('.pitch-card').count()) > 0; n++) {
    await page.keyboard.press('1');
    await page.waitForTimeout(250);
  }
  if ((await pitch.locator('.pitch-card').count()) > 0) await page.keyboard.press('b');
  await pitch.getByRole('button', { name: /^Done/ }).click();
  await card().getByText(/^Pitch · /).waitFor().catch(async () => {
    // The selection moved on to the next target; the pitched one keeps his receipt.
    await page.locator('.rec-table .rc-flag', { hasText: 'Pitched' }).first().waitFor();
  });
});

test('Auto-pitch settles at once, and the staff finishes the week', async () => {
  await page.getByRole('group', { name: 'View' }).getByRole('button', { name: 'Board' }).click();
  const fresh = page.locator('.rec-table tbody tr:not(.rc-pitched-row)').nth(2);
  await fresh.click();
  await card().getByRole('checkbox', { name: 'Auto-pitch' }).check();
  await card().locator('.rc-coach:not([disabled])').first().click();
  const pitch = page.locator('.pitch-dialog');
  await pitch.getByRole('button', { name: /^Done/ }).waitFor();
  assert.equal(await pitch.locator('.pitch-card').count(), 0);
  await pitch.getByRole('button', { name: /^Done/ }).click();
  assert.equal(await page.evaluate(() => localStorage.getItem('autoPitch')), '1');

  await page.getByRole('button', { name: 'CPU Finish Week' }).click();
  const results = dialog('Week results');
  await results.waitFor();
  await results.getByText('Pitches').first().waitFor();
  await results.getByRole('button', { name: 'Done' }).click();
  await page.getByRole('button', { name: 'CPU Finish Week' }).and(page.locator('[disabled]')).waitFor();
});

test('each new week opens with the last week\'s report, and week 4 leads to signing day', async () => {
  await pressBar('End Week 1');
  const report = dialog('Week 1 report');
  await report.waitFor();
  await report.getByText('Leads taken').waitFor();
  await report.getByRole('button', { name: 'Week 2' }).click();
  await page.getByRole('button', { name: 'Week 1 Report' }).waitFor();

  for (const week of [2, 3, 4]) {
    await pressBar(`End Week ${week}`);
    const next = dialog('How Signing Day works').or(dialog(`Week ${week} report`));
    await next.first().waitFor();
    if (week < 4) await dialog(`Week ${week} report`).getByRole('button', { name: `Week ${week + 1}` }).click();
  }
  // Signing day: the signing primer first, then the held week-4 report.
  const primer = dialog('How Signing Day works');
  await primer.waitFor();
  const titles = [];
  for (let n = 0; n < 5; n++) {
    titles.push(await primer.locator('h2').textContent());
    if (n < 4) await primer.getByRole('button', { name: 'Next' }).click();
  }
  assert.deepEqual(titles, ['His List', 'Signing Day', 'Sign or Pass', 'Your Call', 'Save Your Spots']);
  await primer.getByRole('button', { name: 'Done' }).click();
  const last = dialog('Week 4 report');
  await last.getByText('Week 4 · Lists locked').waitFor();
  await last.getByRole('button', { name: 'Signing Day' }).click();
  await page.locator('h1', { hasText: 'Signing Day' }).waitFor();
});

test('signing day runs wave by wave to the signed board', async () => {
  await page.locator('.rec-summary.wave h2').waitFor();
  await shots('signing-day');
  for (let wave = 0; wave < 40; wave++) {
    const state = await invoke('game_state');
    if (state.recruiting_week === 6) break;
    const button = page.locator('.rec-summary.wave .btn-primary');
    await button.waitFor();
    if (await button.isDisabled()) await page.locator('.rec-summary.wave .btn', { hasText: 'Clear' }).click();
    await button.click();
    const results = dialog('Signing results');
    await results.waitFor();
    await page.keyboard.press('Space');
    await results.getByRole('button', { name: /^(Done|Next Wave)$/ }).click();
    await results.waitFor({ state: 'detached' });
  }
  assert.equal((await invoke('game_state')).recruiting_week, 6);
  await page.getByRole('group', { name: 'Recruits' }).getByRole('button', { name: /^Signed/ }).waitFor();
  await page.locator('.rb-item', { hasText: 'Spots left' }).waitFor();
  await rows().first().waitFor();
  await shots('signed-board');
});

test('Class Rankings lists every class', async () => {
  await pressBar('Continue to Class Rankings');
  await page.locator('h1', { hasText: 'Class Rankings' }).waitFor();
  const table = page.locator('.section', { hasText: 'Every class' }).locator('tbody tr');
  await table.first().waitFor();
  assert.equal(await table.count(), 50);
  assert.equal((await table.first().locator('td').first().textContent()).trim(), '1');
  await page.getByText(/signees · \d+ pts/).waitFor();
  await shots('class-rankings');
  assert.deepEqual(errors, []);
});
