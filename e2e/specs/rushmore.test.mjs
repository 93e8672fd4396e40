// Mount Rushmore on a save with closed seasons, as a new player finds it: the History
// screen's mountains, and the coach carving a face of his own school's mountain.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { join } from 'node:path';

import { startServer } from '../support/server.mjs';
import { launch, openPage } from '../support/browser.mjs';
import { makePastSeasons } from '../support/pastSeasons.mjs';

const out = (name) => join(import.meta.dirname, '../out', name);
const sizes = [{ width: 1400, height: 900 }, { width: 1280, height: 800 }, { width: 1024, height: 680 }];

let server;
let browser;
let page;
let errors;
let programId;

async function call(name, args = {}) {
  const { status, body } = await server.invoke(name, args);
  assert.equal(status, 200, `${name}: ${JSON.stringify(body)}`);
  return body;
}

async function shoot(name) {
  for (const size of sizes) {
    await page.setViewportSize(size);
    await page.screenshot({ path: out(`rushmore-${name}-${size.width}.png`), fullPage: false });
  }
  await page.setViewportSize(sizes[0]);
}

before(async () => {
  server = await startServer();
  browser = await launch();
  ({ programId } = await makePastSeasons(server, 2, 'Rushmore'));
  ({ page, errors } = await openPage(browser, server.address));
  await page.getByRole('button', { name: /^Rushmore/ }).click();
  await page.getByRole('button', { name: 'Load game' }).click();
  await page.locator('.phase-actions').waitFor();
  // The phase hint would cover the cards in the screenshots.
  for (const close of await page.locator('.toast-close').all()) await close.click();
  await page.locator('nav').getByRole('button', { name: /^History/ }).click();
  await page.getByRole('group', { name: 'History view' }).getByRole('button', { name: 'Rushmore' }).click();
});
after(async () => { await browser?.close(); await server?.stop(); });

const mountain = () => page.locator('section.rushmore');
const place = (n) => page.getByRole('article', { name: `Place ${n}` });

test('the national mountain shows four places, next in line and its carvings', async () => {
  await page.getByText('National · Mount Rushmore').waitFor();
  assert.equal(await mountain().getByRole('article').count(), 4);
  const reply = await call('rushmore', { scope: { kind: 'national' } });
  for (const [i, face] of reply.faces.entries()) {
    const [first, ...rest] = face.name.split(' ').reverse();
    await place(i + 1).getByText(first, { exact: true }).waitFor();
    assert.ok(rest.length > 0);
  }
  for (let n = reply.faces.length + 1; n <= 4; n++) {
    await place(n).getByText('2 seasons · 3.0 WAR to qualify').waitFor();
  }
  // The national mountain is nobody's to edit.
  assert.equal(await mountain().getByRole('button', { name: /^(Pick|Replace|Reset)$/ }).count(), 0);
  await page.locator('.section', { hasText: 'Next in line' }).waitFor();
  await page.locator('.section', { hasText: 'Carvings' }).waitFor();
  await shoot('national');

  // The conference mountain starts at the coach's own conference, with its page a click away.
  await page.getByRole('group', { name: 'Mountain' }).getByRole('button', { name: 'Conference' }).click();
  const meta = await call('records_meta');
  const home = (await call('list_programs')).find((p) => p.id === programId).conference;
  const own = meta.conferences.find((c) => c.abbrev === home);
  await page.getByText(`${own.name} · Mount Rushmore`).waitFor();
  // A link once the conference pages are in reach, plain text before.
  await page.locator('.rushmore-toolbar').getByText('Conference page').waitFor();
  await shoot('conference');
  assert.deepEqual(errors, []);
});

test('the coach carves a face on his school\'s mountain and the mountain refreshes', async () => {
  await page.getByRole('group', { name: 'Mountain' }).getByRole('button', { name: 'Program' }).click();
  const school = (await call('records_meta')).programs.find((p) => p.id === programId).school;
  await page.getByText(`${school} · Mount Rushmore`).waitFor();
  const before = await call('rushmore', { scope: { kind: 'program', id: programId } });
  assert.equal(before.editable, true);
  const candidates = await call('rushmore_candidates');
  const onMountain = new Set(before.faces.map((f) => f.player_id));
  const pickable = candidates.filter((c) => !onMountain.has(c.player_id));
  assert.ok(pickable.length > 0, 'a finished career off the mountain');

  // A full mountain is changed by replacing its last face; otherwise the first open place is picked.
  const full = before.faces.length === 4;
  const target = full ? 4 : before.faces.length + 1;
  await place(target).getByRole('button', { name: full ? 'Replace' : 'Pick' }).click();
  const dialog = page.getByRole('dialog', { name: 'Pick a face' });
  await dialog.getByText(`${pickable.length} eligible`).waitFor();
  await shoot('picker');
  const chosen = pickable[0];
  await dialog.getByRole('row', { name: new RegExp(chosen.name) }).getByRole('button', { name: 'Carve' }).click();
  await dialog.waitFor({ state: 'detached' });

  await page.getByText('Coach\'s pick · Pat Rowan').first().waitFor();
  const after = await call('rushmore', { scope: { kind: 'program', id: programId } });
  const picked = after.faces.find((f) => f.player_id === chosen.player_id);
  assert.equal(picked.picked_by, 'Pat Rowan');
  const shown = after.faces.indexOf(picked) + 1;
  await place(shown).getByText(chosen.name.split(' ').at(-1), { exact: true }).waitFor();
  await place(shown).getByRole('button', { name: 'Reset' }).waitFor();
  await page.locator('.rushmore-log li', { hasText: 'Coach\'s pick · Pat Rowan' }).first().waitFor();
  await shoot('carved');
  assert.deepEqual(errors, []);
});
