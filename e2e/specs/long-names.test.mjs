// The default league's long school names in the narrow boxes of mid-season: the Standings
// detail's conference games left, the Rankings table and the box score's line score on the
// Schedule and the Scoreboard; then a universe named in long single words, in League Setup
// and Choose a Program. A long name ends in an ellipsis with the whole name in its title,
// and nothing is cut or scrolls sideways at any of the window sizes.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { join } from 'node:path';

import { startServer } from '../support/server.mjs';
import { launch, openPage } from '../support/browser.mjs';
import { checkFit, sizes } from '../support/shots.mjs';
import { longUniverse, saveLongUniverse } from '../support/longWords.mjs';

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

// The boxes that `selector` picks whose text runs past them without an ellipsis, and those
// whose text is cut although `whole` says it should fit.
const cutNames = (selector) => page.locator(selector).evaluateAll((els) => els.flatMap((el) => {
  const cut = el.scrollWidth > el.clientWidth + 1;
  if (!cut) return [];
  return getComputedStyle(el).textOverflow === 'ellipsis' ? [] : [`"${el.textContent.trim()}" runs out of its box`];
}));

test('League Setup ends a universe named in one long word in an ellipsis in its list and its League panel', async () => {
  await saveLongUniverse(server);
  await page.getByRole('button', { name: 'Main Menu' }).click();
  await page.getByRole('button', { name: /^New Game/ }).click();
  const names = page.locator('.setup-universes tbody .cell-name > b');
  await names.filter({ hasText: longUniverse.name }).click();
  await page.locator('aside.detail .kv dd', { hasText: longUniverse.name }).waitFor();
  await look('setup-long-words', async (size) => {
    assert.deepEqual(await cutNames('.setup-universes tbody .cell-name > b, aside.detail .setup-universe > span'), [], `at ${size.width}`);
    // Only the long name gives way; the built-in universes keep theirs whole.
    const cut = await names.evaluateAll((els) => els.filter((el) => el.scrollWidth > el.clientWidth + 1).map((el) => el.textContent));
    assert.ok(cut.every((name) => name === longUniverse.name), `ordinary names cut at ${size.width}: ${cut}`);
  });
  assert.deepEqual(await untitled(names), []);
  assert.equal(await page.locator('aside.detail .setup-universe > span').first().getAttribute('title'), longUniverse.name);
  assert.deepEqual(errors, []);
});

test('Choose a Program ends schools, nicknames and cities named in one long word in an ellipsis', async () => {
  await page.getByRole('button', { name: 'Next: Rules' }).click();
  await page.getByRole('button', { name: 'Next: Conferences' }).click();
  await page.getByLabel('Save name').fill('Long Words');
  await page.getByRole('button', { name: 'Start Game' }).click();
  const hero = page.locator('aside.detail .program-hero-school');
  await page.locator('aside.detail .choose-foot').waitFor();
  await hero.filter({ hasText: longUniverse.schools[0] }).waitFor();
  await look('choose-long-words', async (size) => {
    assert.deepEqual(await cutNames('.choose tbody .cell-name > *, aside.detail .program-hero-nick, aside.detail .choose-facts .choose-cut, aside.detail .choose-take > .choose-cut'), [], `at ${size.width}`);
    // The school's name breaks over at most three lines of the band.
    const high = await hero.evaluate((el) => el.getBoundingClientRect().height / parseFloat(getComputedStyle(el).lineHeight));
    assert.ok(high <= 3.05, `the school takes ${high} lines at ${size.width}`);
  });
  assert.equal(await hero.getAttribute('title'), longUniverse.schools[0]);
  assert.deepEqual(await untitled(page.locator('.choose tbody .cell-name > *')), []);
  assert.deepEqual(await untitled(page.locator('aside.detail .program-hero-nick, aside.detail .choose-facts dd > .choose-cut')), []);
  assert.deepEqual(errors, []);
});
