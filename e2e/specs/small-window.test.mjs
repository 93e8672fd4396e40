// A first year in the default league at 1280×800 and at the smallest window, 1024×680:
// the boxes that long school names and long lines used to cut or push sideways. Home before
// the first game, the week report, the box score's team switch, the awards team lists, the
// National Review field, the security meter, the Recruiting eyebrow and board, the
// Signing Day line, and the side panels of League Setup and Choose a Program.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { join } from 'node:path';

import { startServer } from '../support/server.mjs';
import { launch, openPage } from '../support/browser.mjs';
import { newCareer } from '../support/newCareer.mjs';
import { cutTextIn, sideways as sidewaysIn } from '../support/shots.mjs';

// The boxes that `selector` picks which scroll sideways.
const sideways = (selector) => sidewaysIn(page, selector);

const out = join(import.meta.dirname, '../out');
const wide = { width: 1280, height: 800 };
const small = { width: 1024, height: 680 };
const bothSizes = [wide, small];

let server;
let browser;
let page;
let errors;

before(async () => {
  server = await startServer();
  browser = await launch();
  await newCareer(server, 'Small Window');
});
after(async () => { await browser?.close(); await server?.stop(); });

// Plays on by commands with no page open, then opens the save again in a fresh page.
async function reopen(play = async () => {}, size = wide) {
  if (page) {
    assert.deepEqual(errors, []);
    await page.close();
  }
  await play();
  ({ page, errors } = await openPage(browser, server.address, size));
  await page.getByRole('button', { name: 'Continue' }).click();
  await page.locator('.phase-actions').waitFor();
}

const nav = (name) => page.locator('.side-nav').getByRole('button', { name }).first().click();

// At each size: settles, takes a screenshot and gathers what `check` finds.
async function atSizes(name, check, sizes = bothSizes) {
  const faults = [];
  for (const size of sizes) {
    await page.setViewportSize(size);
    await page.waitForTimeout(200);
    await page.waitForFunction(() => document.getAnimations().every((a) => a.playState !== 'running'), null, { timeout: 5000 }).catch(() => {});
    await page.screenshot({ path: join(out, `small-window-${name}-${size.width}.png`) });
    faults.push(...(await check(size)).map((f) => `${size.width}: ${f}`));
  }
  assert.deepEqual(faults, [], `${name}: ${faults.join('; ')}`);
}

// The boxes inside `selector` that reach into its end padding. Chromium lets a box run to
// the padding's edge, but WebKit (the desktop window) then scrolls the container sideways.
const intoEndPadding = (selector) => page.locator(selector).evaluateAll((boxes) => boxes.flatMap((box) => {
  const style = getComputedStyle(box);
  const edge = box.getBoundingClientRect().left + box.clientLeft + box.clientWidth - parseFloat(style.paddingRight);
  return [...box.querySelectorAll('*')]
    .filter((el) => getComputedStyle(el).position !== 'absolute' && el.getBoundingClientRect().right > edge + 0.5)
    .map((el) => `${el.tagName.toLowerCase()}.${el.className} reaches into the end padding of ${box.className}`);
}));

test('Home before the first game shows no empty column where the last game goes', async () => {
  await reopen();
  await nav('Home');
  await page.locator('.home-grid').waitFor();
  await page.waitForLoadState('networkidle');
  await atSizes('home-preseason', () => page.locator('.home-col').evaluateAll((cols) => cols
    .filter((col) => col.children.length === 0).map(() => 'an empty column')));
});

test('the phase hint costs the navigation a line or two in the smallest window, folded to its title', async () => {
  await reopen(undefined, small);
  const hint = page.locator('.sidebar .phase-hint');
  const title = hint.getByRole('button', { name: 'Preseason' });
  const body = hint.getByText(/^Set the lineup/);
  await title.waitFor();
  // The navigation's height the hint takes, read against the navigation with the hint hidden.
  const room = () => page.locator('.side-nav').evaluate((el) => el.clientHeight);
  const cost = async () => {
    const shown = await room();
    await hint.evaluate((el) => { el.style.display = 'none'; });
    const without = await room();
    await hint.evaluate((el) => { el.style.display = ''; });
    return without - shown;
  };
  const line = await page.locator('.side-nav-item').first().evaluate((el) => el.getBoundingClientRect().height);
  await page.waitForTimeout(200);
  await page.screenshot({ path: join(out, 'small-window-hint-first-1024.png') });
  const first = await cost();
  assert.ok(first <= 2 * line, `on the phase's first screen the hint takes ${first}px of the navigation, entries are ${line}px`);
  // Its title opens it, and moving on folds it again.
  await title.click();
  await body.waitFor();
  await nav('Roster');
  await page.locator('.side-nav [aria-current="page"]', { hasText: 'Roster' }).waitFor();
  await body.waitFor({ state: 'detached' });
  await page.waitForTimeout(200);
  await page.screenshot({ path: join(out, 'small-window-hint-folded-1024.png') });
  const folded = await cost();
  assert.ok(folded <= 2 * line, `the folded hint takes ${folded}px of the navigation, entries are ${line}px`);
});

test('the security meter on the Career screen keeps each zone named in full', async () => {
  await nav('Career');
  await page.locator('.security-meter').waitFor();
  await atSizes('security-meter', () => cutTextIn(page, '.security-meter'), [small]);
});

test('the week report keeps the race table whole and ends long schools in an ellipsis', async () => {
  await reopen(async () => {
    await server.call('advance');
    await server.call('sim', { scope: { to_week: 8 } });
  });
  await page.locator('.phase-actions').getByRole('button', { name: /^Sim Week/ }).click();
  const report = page.getByRole('dialog');
  await report.locator('.wk-race tbody tr').first().waitFor();
  await atSizes('week-report', async () => [
    ...(await sideways('.modal, .wk-race .dt-wrap')),
    ...(await intoEndPadding('.modal')),
    ...(await cutTextIn(page, '.modal')),
  ]);
  await page.keyboard.press('Escape');
  await report.waitFor({ state: 'detached' });

  // The box score's team switch keeps each school on one line in the detail column.
  await nav('Home');
  await page.getByRole('button', { name: 'Box score' }).first().click();
  const names = page.locator('aside.detail .box-team-switch button');
  await names.first().waitFor();
  await atSizes('box-score', async () => [
    ...(await names.evaluateAll((buttons) => buttons
      .filter((b) => b.getBoundingClientRect().height > 30).map((b) => `"${b.textContent}" wraps`))),
    ...(await cutTextIn(page, 'aside.detail .box-team-switch')),
  ]);
});

test('the awards team lists fit the stage, and each school and class ends in an ellipsis', async () => {
  await reopen(async () => {
    for (let step = 0; step < 6 && (await server.call('game_state')).phase !== 'postseason_wrap'; step++) {
      const { phase } = await server.call('game_state');
      if (phase === 'regular_season' || phase === 'postseason') await server.call('sim', { scope: 'phase' });
      await server.call('advance');
    }
  });
  // The ceremony's All-Americans: three team cards beside the side panel.
  await nav('Awards');
  const header = page.locator('.page-header');
  await header.getByText('1 of 14').waitFor();
  for (let n = 2; n <= 5; n++) {
    await header.getByRole('button', { name: /^(Next: |Skip$)/ }).first().click();
    await header.getByText(`${n} of 14`).waitFor();
  }
  await page.locator('.award-team').nth(2).waitFor();
  const lists = async () => [...(await sideways('.page')), ...(await cutTextIn(page, '.award-teams'))];
  await atSizes('ceremony-teams', lists);

  // The same lists in History › Awards.
  await nav('History');
  await page.locator('.page').getByRole('button', { name: 'Awards', exact: true }).click();
  await page.locator('.awards-panel .award-pick').first().waitFor();
  await atSizes('history-awards', lists);
});

test('the National Review field keeps its names readable', async () => {
  await nav('National Review');
  const field = page.locator('.review-summary .review-block').first().locator('li');
  await field.first().waitFor();
  await atSizes('national-review', async () => [
    ...(await cutTextIn(page, '.review-summary')),
    // An ellipsis is allowed, but the field's schools fit whole at these sizes.
    ...(await field.evaluateAll((items) => items.map((li) => li.firstElementChild)
      .filter((name) => name.scrollWidth > name.clientWidth + 1).map((name) => `"${name.textContent}" is shortened`))),
  ]);

});

// Recruiting opens on a primer at the start of each stage.
async function closePrimer() {
  const primer = page.getByRole('dialog');
  await primer.waitFor();
  await primer.getByRole('button', { name: 'Close' }).click();
  await primer.waitFor({ state: 'detached' });
}

// The lines a piece of text inside `selector` is laid out on.
const linesOf = (selector, text) => page.locator(selector).first().evaluate((el, text) => {
  const walker = document.createTreeWalker(el, NodeFilter.SHOW_TEXT);
  const whole = [];
  for (let n = walker.nextNode(); n; n = walker.nextNode()) whole.push(n);
  const joined = whole.map((n) => n.textContent).join('');
  const start = joined.indexOf(text);
  if (start < 0) return -1;
  // Maps offsets in the joined text back to text nodes.
  const at = (offset) => {
    for (const n of whole) {
      if (offset <= n.textContent.length) return [n, offset];
      offset -= n.textContent.length;
    }
    return [whole.at(-1), whole.at(-1).textContent.length];
  };
  const range = document.createRange();
  range.setStart(...at(start));
  range.setEnd(...at(start + text.length));
  return new Set([...range.getClientRects()].filter((r) => r.width > 0).map((r) => Math.round(r.top))).size;
}, text);

test('Recruiting keeps the eyebrow record on one line and shows several recruits above the fold', async () => {
  await reopen(async () => {
    let state = await server.call('game_state');
    for (let step = 0; step < 10 && state.phase !== 'recruiting'; step++) {
      if (state.phase === 'postseason_wrap' && !state.can_advance) {
        const { offers } = await server.call('evaluation');
        await server.call('accept_offer', { programId: offers[0].program_id });
      }
      await server.call('advance');
      state = await server.call('game_state');
    }
    assert.equal(state.phase, 'recruiting');
  });
  await closePrimer();
  const eyebrow = await page.locator('.page-header-text > .eyebrow').textContent();
  const record = eyebrow.match(/\d+-\d+ \(\d+-\d+\)$/)?.[0];
  assert.ok(record, `no record in "${eyebrow}"`);
  await atSizes('recruiting-eyebrow', async () => {
    const lines = await linesOf('.page-header-text > .eyebrow', record);
    return lines === 1 ? [] : [`the record "${record}" takes ${lines} lines`];
  });

  await page.locator('.rec-views').getByRole('button', { name: 'Board' }).click();
  const rows = page.locator('.rec-table tbody tr');
  await rows.nth(5).waitFor();
  await atSizes('recruiting-board', async (size) => {
    const shown = await rows.evaluateAll((trs, h) => trs.filter((tr) => tr.getBoundingClientRect().bottom <= h).length, size.height);
    return shown >= 5 ? [] : [`only ${shown} recruits above the fold`];
  }, [small]);
});

test('the Signing Day line keeps to its column', async () => {
  await reopen(async () => {
    for (let week = 0; week < 6 && (await server.call('game_state')).recruiting_week < 5; week++) await server.call('end_recruiting_week');
  });
  await closePrimer();
  await page.locator('.rec-views').getByRole('button', { name: 'Board' }).click();
  const lines = page.locator('.rec-table td:has(.rc-line)');
  await lines.first().waitFor();
  // Past the table's visible edge, or past its own cell.
  await atSizes('signing-line', () => lines.evaluateAll((cells) => cells.filter((td) => {
    const wrap = td.closest('.dt-wrap');
    const right = td.querySelector('.rc-line').getBoundingClientRect().right;
    const edge = wrap.getBoundingClientRect().left + wrap.clientLeft + wrap.clientWidth;
    return right > Math.min(edge, td.getBoundingClientRect().right) + 1;
  }).map((td) => `"${td.textContent}" runs past the table's edge`)), [wide]);
  assert.deepEqual(errors, []);
});

test("League Setup keeps its side panel inside the panel's padding", async () => {
  await page.getByRole('button', { name: 'Main Menu' }).click();
  await page.getByRole('button', { name: /^New Game/ }).click();
  await page.locator('aside.detail .detail-foot').waitFor();
  await atSizes('league-setup', async () => [...(await sideways('aside.detail')), ...(await intoEndPadding('aside.detail'))]);
  assert.deepEqual(errors, []);
});

test("Choose a Program keeps the team band and the take-over form inside the panel's padding", async () => {
  await page.getByRole('button', { name: 'Next: Rules' }).click();
  await page.getByRole('button', { name: 'Next: Conferences' }).click();
  await page.getByLabel('Save name').fill('Second Career');
  await page.getByRole('button', { name: 'Start Game' }).click();
  await page.locator('aside.detail .program-hero').waitFor();
  await page.locator('aside.detail .detail-foot, aside.detail .choose-foot').first().waitFor();
  await atSizes('choose-program', async () => [...(await sideways('aside.detail')), ...(await intoEndPadding('aside.detail'))]);
  assert.deepEqual(errors, []);
});
