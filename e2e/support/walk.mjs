// Walks a save through its phases from the action bar, as a player would.
import assert from 'node:assert/strict';

// Presses the main action (or runs a sim menu to its end) until the next
// preseason arrives, or until the phase named `stopAt` begins; a button that
// keeps coming back means the walk is stuck. `shot(label)`, when given, is called after
// each action has settled, to take a picture of the screen it led to.
export async function walkSeason(page, bar, stopAt = null, { shot } = {}) {
  const menuEnd = /^Sim to End of (Season|Postseason)$/;
  const pressed = [];
  const stop = stopAt && page.locator('.cycle li[aria-current="step"]', { hasText: new RegExp(`^${stopAt}$`) });
  for (;;) {
    const ready = bar.locator('.btn:not(:disabled)').first();
    for (const until = Date.now() + 180000; ;) {
      if (stop && await stop.count()) return;
      if (await ready.isVisible()) break;
      assert.ok(Date.now() < until, `no action to press after ${pressed.join(', ')}`);
      await new Promise((ok) => setTimeout(ok, 200));
    }
    const next = bar.getByRole('button', { name: /^Start \d{4} Preseason$/ });
    if (await next.count()) {
      await press(page, next);
      await bar.getByRole('button', { name: 'Start Season' }).waitFor({ timeout: 180000 });
      return;
    }
    const more = bar.locator('.split-more:not(:disabled)');
    let label;
    if (await more.count()) {
      label = (await bar.locator('.split > .btn').first().textContent()).trim();
      await more.first().click();
      await press(page, page.getByRole('option', { name: menuEnd }), bar.locator('.split > .btn').first());
    } else {
      const primary = bar.locator('.btn-primary:not(:disabled)').first();
      label = (await primary.textContent()).trim();
      // A screen's own dialog (a recruiting primer, a week report) may cover the bar: close it and look again.
      if (!(await primary.click({ timeout: 3000 }).then(() => true, () => false))) {
        await closeDialogs(page);
        continue;
      }
      const armed = bar.locator('.confirm-go');
      await armed.waitFor({ timeout: 500 }).then(async () => {
        if (await armed.click({ timeout: 3000 }).then(() => true, () => false)) await settle(page, armed);
        else await closeDialogs(page);
      }, () => settle(page));
    }
    pressed.push(label);
    if (shot) await shot(label);
    if (process.env.HM_E2E_TRACE) console.error(`walk: ${label}`);
    assert.ok(pressed.filter((l) => l === label).length < 5, `the walk is stuck at ${label}: ${pressed.join(', ')}`);
  }
}

export async function closeDialogs(page) {
  for (let n = 0; n < 10 && (await page.locator('.modal').count()); n++) {
    await page.keyboard.press('Escape');
    await page.waitForTimeout(150);
  }
}

// Clicks and waits until the action it started has finished.
export async function press(page, target, watched = target) {
  await target.click();
  await settle(page, watched);
}

export async function settle(page, watched) {
  if (watched) {
    await watched.waitFor({ state: 'detached', timeout: 1000 }).catch(() => {});
  }
  await page.waitForFunction(() => !document.querySelector('.phase-actions [aria-busy="true"]'), null, { timeout: 180000 });
}
