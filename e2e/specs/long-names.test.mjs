// The default league's long school names in the narrow boxes of mid-season: the Standings
// detail's conference games left, the Rankings table and the box score's line score on the
// Schedule and the Scoreboard. A long name ends in an ellipsis with the whole name in its
// title, and nothing is cut at any of the window sizes.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { join } from 'node:path';

import { startServer } from '../support/server.mjs';
import { launch, openPage } from '../support/browser.mjs';
import { checkFit, sizes } from '../support/shots.mjs';

const out = join(import.meta.dirname, '../out');

let server;
let browser;
let page;
let errors;

const ok = async (name, args) => {
  const reply = await server.invoke(name, args);
  assert.equal(reply.status, 200, `${name}: ${JSON.stringify(reply.body)}`);
  return reply.body;
};

before(async () => {
  server = await startServer();
  browser = await launch();
  await ok('create_save', { name: 'Long Names', universe: null, rules: null });
  const program = (await ok('list_programs'))[0];
  await ok('choose_program', { programId: program.id, firstName: 'Pat', lastName: 'Rowan', recruiting: 40, scouting: 30, development: 30 });
  await ok('advance');
  await ok('sim', { scope: { to_week: 3 } });
  ({ page, errors } = await openPage(browser, server.address, sizes[0]));
  await page.getByRole('button', { name: 'Continue' }).click();
  await page.locator('.side-nav').waitFor();
});
after(async () => { await browser?.close(); await server?.stop(); });

// A screenshot at each size, each checked for cut text and tables, then `more` at that size.
async function look(name, more = async () => {}) {
  for (const size of sizes) {
    await page.setViewportSize(size);
    await page.waitForTimeout(150);
    await page.screenshot({ path: join(out, `${name}-${size.width}.png`) });
    await checkFit(page, name, size);
    await more(size);
  }
}

const nav = (name) => page.locator('.side-nav').getByRole('button', { name, exact: true }).click();

// The boxes whose title is not the whole name shown in them (in the box's own text, or in
// the element `name` picks inside it).
async function untitled(boxes, name = null) {
  assert.ok((await boxes.count()) > 0, 'no names in view');
  return boxes.evaluateAll((els, name) => els
    .map((el) => [el, (name ? el.querySelector(name) : el).textContent.trim()])
    .filter(([el, text]) => el.title !== text)
    .map(([el, text]) => `"${text}" titled "${el.title}"`), name);
}

// The line score's R, H and E headers that lie past the right edge of the panel or of a
// box around them that clips or scrolls.
function cutTotals() {
  const faults = [];
  for (const th of document.querySelectorAll('aside.detail .linescore th')) {
    if (!['R', 'H', 'E'].includes(th.textContent.trim())) continue;
    const right = th.getBoundingClientRect().right;
    for (let box = th.parentElement; box && box !== document.body; box = box.parentElement) {
      const o = getComputedStyle(box).overflowX;
      if (o === 'visible' && !box.matches('aside.detail')) continue;
      const edge = box.getBoundingClientRect().left + box.clientLeft + box.clientWidth;
      if (right > edge + 1) faults.push(`${th.textContent.trim()} is ${Math.round(right - edge)}px past ${box.className || box.tagName}`);
    }
  }
  return faults;
}

test('the conference games left in the standings detail end long names in an ellipsis', async () => {
  await nav('Standings');
  const series = page.locator('aside.detail .series-left .series-opponent');
  await series.first().waitFor();
  assert.deepEqual(await untitled(series), []);
  await look('standings-long-names');
  assert.deepEqual(errors, []);
});

test('the rankings table ends long names in an ellipsis beside the conference', async () => {
  await nav('Rankings');
  const pick = page.locator('.page-header-actions .select-trigger').first();
  await pick.click();
  await page.getByRole('option', { name: /^RPI Top 25/ }).click();
  const schools = page.locator('.rankings-page .dt tbody .rank-school');
  await schools.first().waitFor();
  assert.deepEqual(await untitled(schools, '.player-link, .school-name'), []);
  await look('rankings-long-names');
  assert.deepEqual(errors, []);
});

for (const screen of ['Schedule', 'Scoreboard']) {
  test(`the ${screen} box score keeps its line score's R, H and E inside the panel`, async () => {
    await nav(screen);
    const teams = page.locator('aside.detail .linescore td.team');
    await teams.first().waitFor();
    assert.deepEqual(await untitled(teams), []);
    await look(`${screen.toLowerCase()}-box-long-names`, async (size) => {
      assert.deepEqual(await page.evaluate(cutTotals), [], `at ${size.width}`);
    });
    assert.deepEqual(errors, []);
  });
}
