// A new player's first season at 1280×800 and 1024×680: the phase hints, one at a time
// and over no part of a screen, and the live Game Day's dugout, whose tabs keep inside
// their strip, beside a field that takes a click and still leaves Enter to step.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { join } from 'node:path';

import { startServer } from '../support/server.mjs';
import { launch, openPage } from '../support/browser.mjs';
import { newCareer } from '../support/newCareer.mjs';

const out = join(import.meta.dirname, '../out');
const wide = { width: 1280, height: 800 };
const small = { width: 1024, height: 680 };

let server;
let browser;
let page;
let errors;

before(async () => {
  server = await startServer();
  browser = await launch();
  await newCareer(server, 'First Season');
  ({ page, errors } = await openPage(browser, server.address, wide));
  await page.getByRole('button', { name: 'Continue' }).click();
  await page.locator('.phase-actions').waitFor();
});
after(async () => { await browser?.close(); await server?.stop(); });

const hints = () => page.getByRole('region', { name: /^Hint: / });
const nav = (name) => page.locator('.side-nav').getByRole('button', { name }).first().click();

// At each size: settles, takes a screenshot and gathers what `check` finds.
async function atSizes(name, check) {
  const faults = [];
  for (const size of [wide, small]) {
    await page.setViewportSize(size);
    await page.waitForTimeout(200);
    await page.waitForFunction(() => document.getAnimations().every((a) => a.playState !== 'running'), null, { timeout: 5000 }).catch(() => {});
    await page.screenshot({ path: join(out, `first-season-${name}-${size.width}.png`) });
    faults.push(...(await check()).map((f) => `${size.width}: ${f}`));
  }
  await page.setViewportSize(wide);
  assert.deepEqual(faults, [], `${name}: ${faults.join('; ')}`);
}

// Runs in the page: what lies under the hint (anything drawn at its points but the hint,
// what is inside it and the boxes it sits in), and a hint outside the window.
function underHints() {
  const found = [];
  for (const hint of document.querySelectorAll('section[aria-label^="Hint: "]')) {
    const r = hint.getBoundingClientRect();
    if (r.top < 0 || r.bottom > window.innerHeight || r.left < 0 || r.right > window.innerWidth) found.push('the hint is out of sight');
    const under = new Set();
    for (let i = 0; i <= 4; i++) {
      for (let j = 0; j <= 2; j++) {
        const x = r.left + 2 + ((r.width - 4) * i) / 4;
        const y = r.top + 2 + ((r.height - 4) * j) / 2;
        for (const el of document.elementsFromPoint(x, y)) if (!hint.contains(el) && !el.contains(hint)) under.add(el);
      }
    }
    for (const el of under) found.push(`the hint covers ${el.tagName.toLowerCase()}.${[...el.classList].join('.')} "${el.textContent.trim().slice(0, 40)}"`);
  }
  return found;
}

const hintFaults = () => page.evaluate(underHints);

test('the Preseason hint covers no part of the first screens', async () => {
  await hints().first().waitFor();
  assert.deepEqual(await hints().allTextContents(), [await hints().first().textContent()]);
  assert.match(await hints().first().textContent(), /^Preseason/);
  await atSizes('preseason-preview', hintFaults);
  await nav(/^Lineup/);
  await page.locator('.lu-order-row').first().waitFor();
  await atSizes('preseason-lineup', hintFaults);
});

test("Start Season puts the Regular season hint in the Preseason hint's place", async () => {
  const bar = page.locator('.phase-actions');
  await bar.getByRole('button', { name: /^Start Season/ }).click();
  await bar.getByRole('button', { name: /^Start With/ }).click();
  await hints().filter({ hasText: /^Regular season/ }).waitFor();
  assert.equal(await hints().count(), 1, (await hints().allTextContents()).join(' | '));
  await atSizes('regular-home', hintFaults);

  await nav('Career');
  await page.locator('.security-meter').waitFor();
  await atSizes('regular-career', hintFaults);

  await nav('Home');
  await page.getByRole('button', { name: 'Play Next Game' }).click();
  await page.getByRole('button', { name: 'Play Ball' }).waitFor();
  await page.locator('.gd-order-row').nth(8).waitFor();
  await atSizes('regular-pregame', hintFaults);
  assert.equal(await hints().count(), 1);
});

test('the live dugout keeps its tabs inside their strip, and a click on the field leaves Enter to step', async () => {
  await page.getByRole('button', { name: 'Play Ball' }).click();
  const tabs = page.locator('aside.detail').getByRole('group', { name: 'Dugout' });
  await tabs.waitFor();
  await page.locator('.gd-field button.fd-chip').first().waitFor();
  await atSizes('live', async () => [
    ...(await hintFaults()),
    ...(await tabs.evaluate((strip) => {
      const r = strip.getBoundingClientRect();
      const inner = r.left + strip.clientLeft + strip.clientWidth;
      const found = strip.scrollWidth > strip.clientWidth ? [`the tabs are ${strip.scrollWidth}px in ${strip.clientWidth}px`] : [];
      const panel = strip.closest('aside');
      const end = panel.getBoundingClientRect().left + panel.clientLeft + panel.clientWidth - parseFloat(getComputedStyle(panel).paddingRight);
      if (r.right > end + 0.5) found.push(`the strip reaches ${Math.round(r.right - end)}px into the panel's padding`);
      for (const tab of strip.querySelectorAll('button')) {
        if (tab.getBoundingClientRect().right > inner + 0.5) found.push(`"${tab.textContent}" runs ${Math.round(tab.getBoundingClientRect().right - inner)}px past the strip`);
      }
      return found;
    })),
  ]);

  // A field chip opens its change in the dugout; Enter then steps the game.
  const chip = page.locator('.gd-field button.fd-chip').first();
  await chip.click();
  await page.locator('aside.detail .gd-intent').waitFor();
  const step = page.waitForRequest((request) => request.url().endsWith('/invoke/game_action'), { timeout: 5000 });
  await page.keyboard.press('Enter');
  await step;
  assert.deepEqual(errors, []);
});
