import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { join } from 'node:path';

import { startServer } from '../support/server.mjs';
import { launch, openPage } from '../support/browser.mjs';
import { checkFit, sideways } from '../support/shots.mjs';

const out = join(import.meta.dirname, '../out');
let server;
let browser;
let page;
let errors;

before(async () => {
  server = await startServer();
  browser = await launch();
  const made = await server.invoke('create_save', { name: 'Game Day', universe: null, rules: null });
  assert.equal(made.status, 200, JSON.stringify(made.body));
  const program = (await server.invoke('list_programs')).body[0];
  const chosen = await server.invoke('choose_program', {
    programId: program.id, firstName: 'Pat', lastName: 'Rowan', recruiting: 40, scouting: 30, development: 30,
  });
  assert.equal(chosen.status, 200, JSON.stringify(chosen.body));
  assert.equal((await server.invoke('advance')).status, 200);
  ({ page, errors } = await openPage(browser, server.address));
  await page.getByRole('button', { name: 'Continue' }).click();
  await page.locator('.phase-actions').waitFor();
});
after(async () => { await browser?.close(); await server?.stop(); });

const detail = () => page.locator('aside.detail');
const lastPlay = () => page.locator('.gd-last-play');
const status = () => page.locator('.gd-status');

// Nothing running: no request, no staging, no auto-play.
async function idle() {
  await page.waitForFunction(() => {
    if (document.querySelector('.gd-field.staging, .page-header-actions [aria-busy="true"]')) return false;
    const next = [...document.querySelectorAll('button')].find((b) => b.textContent?.includes('Next Batter'));
    return !next || !next.disabled;
  }, null, { timeout: 60000 });
}

async function gameDay() {
  const state = await server.invoke('game_state');
  return state.body.game_day;
}

// The user's side bats while the call reads "Swing Away".
async function userBats() {
  return (await page.getByRole('group', { name: 'Call' }).textContent()).includes('Swing Away');
}

async function simInningUntil(batting) {
  for (let n = 0; n < 4 && (await userBats()) !== batting; n++) {
    await page.getByRole('button', { name: 'Sim Inning' }).click();
    await idle();
  }
  assert.equal(await userBats(), batting);
}

async function blur() {
  await page.evaluate(() => document.activeElement instanceof HTMLElement && document.activeElement.blur());
}

const plays = () => page.locator('.gd-pbp li:not(.sub)').count();

test('the pregame pick, then Play Ball', async () => {
  await page.getByRole('button', { name: 'Play Next Game' }).click();
  await page.getByRole('button', { name: 'Play Ball' }).waitFor();
  assert.equal((await gameDay()).started, false);
  const rows = page.locator('.gd-order-row');
  const leadoff = await rows.nth(0).locator('.cell-name > span').first().textContent();
  await page.getByRole('button', { name: `Move ${leadoff} down` }).click();
  await page.getByText('Today only').waitFor();
  await page.waitForFunction((name) => document.querySelectorAll('.gd-order-row')[1]?.textContent?.includes(name), leadoff);

  const rested = page.getByRole('radiogroup', { name: 'Rested' }).getByRole('radio').first();
  const pitcher = await rested.locator('.cell-name > span').first().textContent();
  await rested.click();
  await page.locator('.gd-starter-card', { hasText: 'Your pick' }).waitFor();
  assert.match(await page.locator('.gd-starter-card').first().textContent(), new RegExp(pitcher));
  await page.screenshot({ path: join(out, 'gameday-pregame.png') });

  await page.getByRole('button', { name: 'Play Ball' }).click();
  await page.getByRole('button', { name: 'Next Batter' }).waitFor();
  assert.equal((await gameDay()).started, true);
  assert.equal(await lastPlay().textContent(), 'First pitch');
  // The pick took the field.
  const mound = await page.locator('.fd-chip.pitcher').textContent();
  const home = await page.locator('.gd-linescore tr.mine').count();
  assert.equal(home, 1);
  assert.ok(mound.length > 0);
});

test('each plate appearance is staged with its banner and told', async () => {
  for (let n = 0; n < 2; n++) {
    const before = await lastPlay().textContent();
    await page.getByRole('button', { name: 'Next Batter' }).click();
    const banner = page.locator('.fd-banner');
    await banner.waitFor({ timeout: 15000 });
    const title = await banner.locator('b').textContent();
    const text = await banner.locator('span:not(.fd-runs)').first().textContent();
    if (n === 0) await page.screenshot({ path: join(out, 'gameday-staging.png') });
    await idle();
    if (/^(Middle|End) /.test(title)) continue;
    // One step can stage more than one play (a runner caught stealing, then the batter's
    // result): the banner's play is told in the play-by-play, and the last play moved on.
    const told = await page.locator('.gd-pbp li:not(.sub) > span:first-child').allTextContents();
    assert.ok(told.includes(text), `${text} is not in the play-by-play`);
    assert.notEqual(await lastPlay().textContent(), before);
  }
});

test('what the next pitch needs is in view without scrolling, and the box lists every batter', async () => {
  // In the field, where the bullpen carries its widest table.
  await page.getByRole('group', { name: 'Speed' }).getByRole('button', { name: 'Instant' }).click();
  await simInningUntil(false);
  await page.getByRole('group', { name: 'Speed' }).getByRole('button', { name: 'Normal' }).click();
  const needed = [
    ['the field', page.locator('.gd-field')],
    ['the scoreboard', page.locator('.gd-linescore')],
    ['the last play', page.locator('.gd-last-play')],
    ['the call', page.getByRole('group', { name: 'Call' })],
    ['the stops', page.getByRole('group', { name: 'Auto-play stops for' })],
    ['the speed', page.getByRole('group', { name: 'Speed' })],
    ['the matchup', page.locator('.gd-matchup')],
    ['Next Batter', page.getByRole('button', { name: 'Next Batter' })],
  ];
  for (const size of [{ width: 1024, height: 680 }, { width: 1280, height: 800 }]) {
    await page.setViewportSize(size);
    await page.waitForTimeout(150);
    await page.screenshot({ path: join(out, `gameday-live-${size.width}.png`) });
    const advice = page.locator('.gd-advice');
    for (const [what, el] of [...needed, ...((await advice.count()) ? [['the advice', advice]] : [])]) {
      const box = await el.boundingBox();
      assert.ok(box && box.y >= 0 && box.y + box.height <= size.height && box.x + box.width <= size.width,
        `${what} is out of view at ${size.width}×${size.height}: ${JSON.stringify(box)}`);
    }
    // Nothing is drawn over anything else.
    const parts = ['.gd-scoreboard', '.gd-field', '.gd-controls', '.gd-matchup'];
    const boxes = await Promise.all(parts.map((p) => page.locator(p).boundingBox()));
    for (let a = 0; a < parts.length; a++) {
      for (let b = a + 1; b < parts.length; b++) {
        const [p, q] = [boxes[a], boxes[b]];
        const apart = p.x + p.width <= q.x + 1 || q.x + q.width <= p.x + 1 || p.y + p.height <= q.y + 1 || q.y + q.height <= p.y + 1;
        assert.ok(apart, `${parts[a]} and ${parts[b]} overlap at ${size.width}: ${JSON.stringify([p, q])}`);
      }
    }
    // Each of the dugout's lists fits the panel, nothing in it cut.
    for (const tab of [/^Bullpen/, /^Bench/, 'Lineup', 'Box']) {
      await detail().getByRole('group', { name: 'Dugout' }).getByRole('button', { name: tab }).click();
      await checkFit(page, `game day (${tab})`, size);
    }
    const batting = detail().locator('.dt-wrap').first();
    const inner = await batting.evaluate((el) => el.scrollHeight - el.clientHeight);
    assert.ok(inner <= 1, `the batting box scrolls ${inner}px within itself at ${size.width}`);
    assert.ok(await batting.locator('tbody tr').count() >= 9);
    await page.screenshot({ path: join(out, `gameday-box-${size.width}.png`) });
  }
  await page.setViewportSize({ width: 1400, height: 900 });
});

test('the dugout that opens on the bench at the smallest window keeps it inside the panel', async () => {
  await page.setViewportSize({ width: 1024, height: 680 });
  await page.getByRole('group', { name: 'Speed' }).getByRole('button', { name: 'Instant' }).click();
  await simInningUntil(false);
  // The half the user bats in opens the dugout on the bench, with no tab picked.
  await simInningUntil(true);
  await page.getByRole('group', { name: 'Speed' }).getByRole('button', { name: 'Normal' }).click();
  const tabs = detail().getByRole('group', { name: 'Dugout' });
  assert.equal(await tabs.getByRole('button', { name: /^Bench/ }).getAttribute('aria-pressed'), 'true');
  const first = detail().locator('tbody .cell-name > span:first-child').first();
  await first.waitFor();
  const wide = () => sideways(page, 'aside.detail, aside.detail .dt-wrap');
  assert.deepEqual(await wide(), []);
  // A bench name as long as the league's longest takes a second line, not the panel's width.
  const name = await first.textContent();
  await first.evaluate((el) => { el.textContent = 'Christopher Vanderhoffstead'; });
  const faults = await wide();
  await page.screenshot({ path: join(out, 'gameday-bench-1024.png') });
  await first.evaluate((el, name) => { el.textContent = name; }, name);
  assert.deepEqual(faults, []);
  await page.setViewportSize({ width: 1400, height: 900 });
});

test('a pitching change and a pinch hitter from the dugout', async () => {
  await page.getByRole('group', { name: 'Speed' }).getByRole('button', { name: 'Instant' }).click();
  await simInningUntil(false);
  await detail().getByRole('group', { name: 'Dugout' }).getByRole('button', { name: /Bullpen/ }).click();
  const reliever = detail().locator('tbody tr').first();
  const name = (await reliever.locator('td').first().textContent()).replace(/ [LRS]$/, '');
  await reliever.click();
  const last = name.split(' ').slice(1).join(' ');
  await detail().getByRole('button', { name: `Bring In ${last}` }).click();
  await idle();
  await page.locator('.gd-pbp li.sub', { hasText: `${last} pitching for` }).waitFor();
  assert.match(await page.locator('.fd-chip.pitcher').textContent(), new RegExp(last));

  await simInningUntil(true);
  await detail().getByRole('group', { name: 'Dugout' }).getByRole('button', { name: /Bench/ }).click();
  const bench = detail().locator('tbody tr').first();
  const hitter = await bench.locator('.cell-name > span').first().textContent();
  await bench.click();
  await detail().getByRole('button', { name: /^Pinch Hit for / }).click();
  await idle();
  const pinch = hitter.split(' ').slice(1).join(' ');
  await page.locator('.gd-pbp li.sub', { hasText: `${pinch} pinch hits for` }).waitFor();
  await page.screenshot({ path: join(out, 'gameday-live.png') });
});

test('auto-play stops on a scoring chance; the speed and the stops are kept', async () => {
  const stops = page.getByRole('group', { name: 'Auto-play stops for' });
  await stops.getByRole('button', { name: 'RISP' }).click();
  let reason = '';
  for (let n = 0; n < 12 && reason !== 'Paused · Scoring chance'; n++) {
    await page.getByRole('button', { name: 'Play', exact: true }).click();
    await idle();
    if (await page.getByRole('heading', { name: 'Final' }).count()) break;
    reason = (await status().count()) ? await status().textContent() : '';
  }
  assert.equal(reason, 'Paused · Scoring chance');
  assert.ok((await page.locator('.fd-base.lit').count()) > 0);

  await stops.getByRole('button', { name: 'Late' }).click();
  await page.getByRole('group', { name: 'Speed' }).getByRole('button', { name: 'Fast' }).click();
  const stored = await page.evaluate(() => [localStorage.getItem('gameday.speed'), localStorage.getItem('gameday.stops')]);
  assert.deepEqual(stored, ['fast', 'late']);
  await page.getByRole('group', { name: 'Speed' }).getByRole('button', { name: 'Instant' }).click();
});

test('Enter steps after a mouse click on the speed or the stops', async () => {
  const clicks = [['Speed', 'Fast'], ['Auto-play stops for', 'RISP'], ['Speed', 'Instant']];
  for (const [group, name] of clicks) {
    await page.getByRole('group', { name: group }).getByRole('button', { name }).click();
    const before = await plays();
    await page.keyboard.press('Enter');
    await idle();
    assert.ok((await plays()) > before, `Enter after a click on ${name} sent no call`);
  }
});

test('the keys: Enter steps, P plays and pauses, D takes the advice', async () => {
  await blur();
  const before = await plays();
  await page.keyboard.press('Enter');
  await idle();
  assert.ok((await plays()) > before, 'Enter sent no call');

  await page.getByRole('group', { name: 'Auto-play stops for' }).getByRole('button', { name: 'Advice' }).click();
  // At Normal speed the first play is staged, so auto-play is still running when the
  // second P comes; at Instant it can reach the staff's advice and stop by itself first.
  await page.getByRole('group', { name: 'Speed' }).getByRole('button', { name: 'Normal' }).click();
  await blur();
  const playing = page.waitForFunction(
    () => document.querySelector('.gd-status')?.textContent === 'Playing',
    null,
    { polling: 'raf' },
  );
  await page.keyboard.press('p');
  await playing;
  await page.keyboard.press('p');
  await page.getByRole('button', { name: 'Play', exact: true }).waitFor();
  await idle();
  await page.getByRole('group', { name: 'Speed' }).getByRole('button', { name: 'Instant' }).click();

  // Play on until the staff has something to say, then take it with D.
  for (let n = 0; n < 12 && !(await page.locator('.gd-advice').count()); n++) {
    if (await page.getByRole('heading', { name: 'Final' }).count()) break;
    await page.getByRole('button', { name: 'Play', exact: true }).click();
    await idle();
  }
  const advice = page.locator('.gd-advice');
  assert.equal(await advice.count(), 1, 'the staff never advised');
  const said = await advice.locator('span').nth(1).textContent();
  const subs = await page.locator('.gd-pbp li.sub').count();
  await blur();
  await page.keyboard.press('d');
  await idle();
  const call = await page.getByRole('group', { name: 'Call' }).locator('[aria-pressed="true"]').textContent().catch(() => '');
  const changed = (await page.locator('.gd-pbp li.sub').count()) > subs;
  assert.ok(changed || call === said, `D did nothing with "${said}"`);
});

test('Sim to End shows the final and its result; Enter leaves', async () => {
  await page.getByRole('button', { name: 'Sim to End' }).click();
  await page.getByRole('button', { name: 'Staff Finishes It' }).click();
  await page.getByRole('heading', { name: 'Final' }).waitFor();
  const toast = page.locator('.toast', { hasText: /^[WL] \d+-\d+ (vs|at) / });
  await toast.first().waitFor();
  assert.match(await page.locator('.gd-record').textContent(), /^W: .+ · L: /);
  assert.equal(await page.locator('.gd-final-bug > div').count(), 2);
  assert.ok(await detail().getByRole('group', { name: 'Team' }).isVisible(), 'the dugout opens on the box');
  await page.screenshot({ path: join(out, 'gameday-final.png') });
  assert.equal(await gameDay(), null);
  await blur();
  await page.keyboard.press('Enter');
  await page.getByRole('heading', { name: 'Final' }).waitFor({ state: 'detached' });
  assert.equal(await page.getByRole('button', { name: 'Game Day' }).count(), 0);
});

test('Instant auto-play plays a whole game, every play once', async () => {
  await page.getByRole('button', { name: 'Play Next Game' }).click();
  await page.getByRole('button', { name: 'Play Ball' }).click();
  await page.getByRole('button', { name: 'Next Batter' }).waitFor();
  const counts = [];
  page.on('response', async (res) => {
    if (!res.url().endsWith('/invoke/game_action')) return;
    try { counts.push((await res.json()).state.plays.length); } catch { /* not a view */ }
  });
  const started = Date.now();
  for (let n = 0; n < 40 && !(await page.getByRole('heading', { name: 'Final' }).count()); n++) {
    await page.getByRole('button', { name: 'Play', exact: true }).click();
    await idle();
  }
  const seconds = (Date.now() - started) / 1000;
  await page.getByRole('heading', { name: 'Final' }).waitFor();
  console.log(`# a whole game of Instant auto-play: ${seconds.toFixed(1)} s over ${counts.length} calls`);
  assert.ok(counts.length > 20);
  for (let k = 1; k < counts.length; k++) assert.ok(counts[k] > counts[k - 1], `call ${k} repeated a view`);
  assert.deepEqual(errors, []);
});
