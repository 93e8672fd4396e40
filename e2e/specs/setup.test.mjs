// A new player's way in: League Setup, the universe library, Choose a
// Program, the preseason swaps and the phase action bar.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';

import { startServer } from '../support/server.mjs';
import { launch, openPage } from '../support/browser.mjs';
import { walkSeason } from '../support/walk.mjs';

const out = (name) => join(import.meta.dirname, '../out', name);
const sampleDir = join(import.meta.dirname, '../../engine/data/universes/sample-league');

let server;
let browser;
before(async () => { server = await startServer(); browser = await launch(); });
after(async () => { await browser?.close(); await server?.stop(); });

// Polls until the locator's text is the expected one (or matches it).
async function textIs(locator, expected, timeout = 15000) {
  const until = Date.now() + timeout;
  let last;
  for (;;) {
    last = (await locator.textContent({ timeout }).catch(() => null))?.trim();
    if (expected instanceof RegExp ? expected.test(last ?? '') : last === expected) return;
    if (Date.now() > until) assert.fail(`expected ${expected}, saw ${last}`);
    await new Promise((ok) => setTimeout(ok, 100));
  }
}

const fact = (page, term) =>
  page.locator('aside.detail .kv dt', { hasText: new RegExp(`^${term}$`) }).locator('xpath=following-sibling::dd[1]');

async function openSetup(page) {
  await page.getByRole('button', { name: 'New Game' }).click();
  await page.getByRole('heading', { name: 'League Setup' }).waitFor();
  await page.locator('.setup-universes tbody tr').first().waitFor();
}

async function pickUniverse(page, name) {
  await page.locator('.setup-universes tbody tr', { has: page.locator('b', { hasText: new RegExp(`^${name}$`) }) }).click();
  await textIs(fact(page, 'Universe'), name);
}

const step = (page, name) => page.getByRole('group', { name: 'Setup' }).getByRole('button', { name });

test('each shipped universe shows its schools and conferences', async () => {
  const { page, errors } = await openPage(browser, server.address);
  await openSetup(page);
  await textIs(page.locator('.toolbar-end'), '4 universes');
  await page.getByRole('button', { name: 'Next: Rules' }).click();
  await page.getByRole('button', { name: 'Next: Conferences' }).click();
  const shipped = [
    ['Fictional D1', '310', 31],
    ['300 Cities', '300', 25],
    ['The Fifty', '50', 4],
    ['The Hundred', '100', 10],
  ];
  for (const [name, schools, conferences] of shipped) {
    await step(page, 'Universe').click();
    await pickUniverse(page, name);
    await textIs(fact(page, 'Schools'), schools);
    await textIs(fact(page, 'Conferences'), String(conferences));
    await step(page, 'Conferences').click();
    await textIs(page.locator('.page .toolbar-end'), `${conferences} conferences`);
    assert.equal(await page.locator('.realign-confs > button[aria-pressed]').count(), conferences);
  }
  // The Fifty cannot fill a field of 64.
  await textIs(fact(page, 'Field'), '32');
  await page.screenshot({ path: out('setup-conferences.png') });
  assert.deepEqual(errors, []);
  await page.close();
});

test('importing the Sample League files, editing a program and saving as a new universe', async () => {
  const { page, errors } = await openPage(browser, server.address);
  await openSetup(page);

  // A file with no header row is refused with the command's message.
  await page.getByRole('button', { name: 'Import' }).click();
  let dialog = page.getByRole('dialog', { name: 'Import universe' });
  await dialog.getByLabel('Name').fill('My Sample');
  await dialog.getByTestId('universe-files').setInputFiles({ name: 'notes.csv', mimeType: 'text/csv', buffer: Buffer.from('hello\n') });
  await dialog.locator('.import-files li', { hasText: 'notes.csv' }).waitFor();
  await dialog.getByRole('button', { name: 'Import' }).click();
  await dialog.getByText('notes.csv: no header row naming school and conference, or abbrev and name').waitFor();

  await dialog.getByTestId('universe-files').setInputFiles(
    ['programs.csv', 'conferences.csv', 'universe.json'].map((f) => join(sampleDir, f)),
  );
  await dialog.locator('.import-files li', { hasText: 'universe.json' }).waitFor();
  assert.equal(await dialog.locator('.import-files li', { hasText: 'notes.csv' }).count(), 0);
  await dialog.getByRole('button', { name: 'Import' }).click();
  await page.getByText('Universe imported').waitFor();
  await page.getByText('My Sample · 24 schools').waitFor();
  await textIs(fact(page, 'Universe'), 'My Sample');
  await textIs(fact(page, 'Conferences'), '3');

  // Edit a program's colours; a bad colour is named and blocks Save.
  await page.getByRole('button', { name: 'Next: Rules' }).click();
  await page.getByRole('button', { name: 'Next: Conferences' }).click();
  await page.getByRole('button', { name: 'Edit Lakeshore University' }).click();
  dialog = page.getByRole('dialog', { name: 'Edit Lakeshore University' });
  await dialog.getByLabel('Primary', { exact: true }).fill('123456');
  await dialog.getByText('Colors are #rrggbb').waitFor();
  assert.equal(await dialog.getByRole('button', { name: 'Save' }).isDisabled(), true);
  await dialog.getByLabel('Primary', { exact: true }).fill('#0b6e4f');
  await dialog.getByLabel('Secondary', { exact: true }).fill('#f7d117');
  await dialog.getByRole('button', { name: 'Save' }).click();
  await textIs(fact(page, 'Universe'), 'My Sample · edited');

  // Save as a new universe: a taken name is refused, a new one is saved.
  await page.getByRole('button', { name: 'Save as Universe' }).click();
  dialog = page.getByRole('dialog', { name: 'Save universe' });
  assert.equal(await dialog.getByLabel('Name').inputValue(), 'My Sample Edited');
  await dialog.getByLabel('Name').fill('Fictional D1');
  await dialog.getByRole('button', { name: 'Save' }).click();
  await dialog.getByText('a universe named "Fictional D1" already exists').waitFor();
  await dialog.getByLabel('Name').fill('Green Lakes');
  await dialog.getByRole('button', { name: 'Save' }).click();
  await page.getByText('Universe saved').waitFor();
  await textIs(fact(page, 'Universe'), 'Green Lakes');
  const saved = readFileSync(join(server.appDir, 'universes/green-lakes/programs.csv'), 'utf8');
  assert.match(saved, /^GLL,Lakeshore University,Gales,Chicago,IL,41\.878,-87\.630,88,#0B6E4F,#F7D117$/m);

  await step(page, 'Universe').click();
  await page.screenshot({ path: out('setup-universes.png') });
  assert.deepEqual(errors, []);
  await page.close();
});

test('a new game from the rules to a chosen program, a swap and the season', async () => {
  const { page, errors } = await openPage(browser, server.address);
  await openSetup(page);
  await pickUniverse(page, 'The Hundred');
  await page.getByRole('button', { name: 'Next: Rules' }).click();

  const field = page.getByRole('group', { name: 'Field' });
  assert.deepEqual(await field.getByRole('button').allTextContents(), ['64', '32', '16', '8']);
  await field.getByRole('button', { name: '32' }).click();
  // The rounds read in the universe's own names.
  await page.getByText('8 Regionals → Century Series').waitFor();
  await textIs(fact(page, 'Field'), '32');
  await page.getByRole('switch', { name: 'Coach firing' }).click();
  await textIs(fact(page, 'Coach firing'), 'Off');
  const promotion = page.getByRole('group', { name: 'Promotion and relegation' });
  await promotion.getByRole('button', { name: '2' }).click();
  await page.getByText('Off with promotion and relegation').waitFor();
  await textIs(fact(page, 'Promotion'), '2 up, 2 down');
  await textIs(fact(page, 'Conference invites'), 'Off');
  await textIs(fact(page, 'Tiers'), '10');
  await page.screenshot({ path: out('setup-rules.png') });
  await promotion.getByRole('button', { name: 'Off' }).click();
  await textIs(fact(page, 'Promotion'), 'Off');

  await page.getByRole('button', { name: 'Next: Conferences' }).click();
  await page.getByLabel('Save name').fill('  E2E Dynasty ');
  await page.getByRole('button', { name: 'Start Game' }).click();

  // Choose a Program.
  await page.getByRole('heading', { name: 'Choose a Program' }).waitFor({ timeout: 120000 });
  await page.locator('.choose tbody tr').first().waitFor();
  await textIs(page.locator('.choose .toolbar-end'), '100 programs');
  await page.getByRole('group', { name: 'Prestige' }).getByRole('button', { name: /Elite/ }).click();
  const elite = Number((await page.locator('.choose .toolbar-end').textContent()).split(' ')[0]);
  assert.ok(elite > 0 && elite < 100);
  await page.getByRole('group', { name: 'Prestige' }).getByRole('button', { name: /All/ }).click();
  const second = page.locator('.choose tbody tr').nth(1);
  const school = (await second.locator('b').first().textContent()).trim();
  await page.getByPlaceholder('Search schools').fill(school.toUpperCase());
  await textIs(page.locator('.choose .toolbar-end'), /^[1-9]\d* programs$/);
  await page.locator('.choose tbody tr', { has: page.locator('b', { hasText: new RegExp(`^${school}$`) }) }).click();
  await page.getByText('Best players').waitFor();
  await page.getByText('Facilities').waitFor();

  for (let i = 0; i < 6; i++) await page.getByRole('button', { name: 'More recruiting' }).click();
  await page.getByText('6 over').waitFor();
  const take = page.getByRole('button', { name: `Take Over ${school}` });
  await page.getByLabel('First name').fill('Sam');
  await page.getByLabel('Last name').fill('Ruiz');
  assert.equal(await take.isDisabled(), true);
  for (let i = 0; i < 6; i++) await page.getByRole('button', { name: 'Less scouting' }).click();
  await page.getByText('0 to place').waitFor();
  await page.locator('aside.detail').evaluate((el) => el.scrollTo(0, 0));
  await page.screenshot({ path: out('choose-program.png') });
  await take.click();

  // The season shell opens on the preseason with its action bar.
  const bar = page.locator('.phase-actions').first();
  await bar.getByRole('button', { name: 'Start Season' }).waitFor({ timeout: 30000 });
  await page.screenshot({ path: out('action-bar.png') });

  // A preseason swap from the Schedule view.
  await page.locator('nav').getByRole('button', { name: /^Schedule/ }).click();
  await page.getByRole('region', { name: 'Non-conference schedule' }).waitFor();
  const options = page.locator('aside.detail .swap-options tbody tr');
  await options.first().waitFor();
  // The school's name, without the poll rank that a ranked school carries before it.
  const pick = (await options.first().locator('b').evaluate((b) => [...b.childNodes]
    .filter((n) => !(n instanceof Element && n.classList.contains('rank-badge')))
    .map((n) => n.textContent).join(''))).trim();
  await options.first().click();
  await page.getByRole('button', { name: `Play ${pick}` }).click();
  await page.getByText(new RegExp(`^Now (vs|at) ${pick}$`)).waitFor();
  await page.screenshot({ path: out('schedule-swaps.png') });
  assert.deepEqual(errors, []);

  // The season starts, and the coach manages its first game in person.
  await bar.getByRole('button', { name: 'Start Season' }).click();
  const armed = bar.locator('.confirm-go');
  if (await armed.waitFor({ timeout: 1000 }).then(() => true, () => false)) await armed.click();
  await bar.getByRole('button', { name: 'Play Next Game' }).click();
  await page.getByRole('button', { name: 'Play Ball' }).click({ timeout: 60000 });
  await page.getByRole('button', { name: 'Sim to End' }).click();
  await page.getByRole('button', { name: 'Staff Finishes It' }).click();
  await page.getByRole('heading', { name: 'Final' }).waitFor();
  await page.screenshot({ path: out('season-game-day.png') });
  await page.evaluate(() => document.activeElement instanceof HTMLElement && document.activeElement.blur());
  await page.keyboard.press('Enter');
  await page.getByRole('heading', { name: 'Final' }).waitFor({ state: 'detached' });

  // The action bar alone carries the rest of the season through roster turnover, the
  // recruiting weeks and signing day into the next preseason, with a picture of each screen.
  let step = 0;
  const shot = (label) => page.screenshot({ path: out(`season-${String(++step).padStart(2, '0')}-${label.replace(/\W+/g, '-')}.png`) });
  await walkSeason(page, bar, null, { shot });
  const { body } = await server.invoke('game_state', {});
  assert.equal(body.phase, 'preseason');
  assert.equal(body.year, 2028);
  assert.deepEqual(errors, []);
  await page.close();
});
