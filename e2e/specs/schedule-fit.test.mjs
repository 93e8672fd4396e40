// The Schedule and the tables a coach reads beside it (Program › Rivalries and the Lineup;
// League Setup's conferences are in the sweep) at the two smallest window sizes, on a league where the coach's
// school plays conference series against rivals with long names: a name keeps its first
// twelve characters, the CONF and RIVAL marks give way before it, no column is far wider than
// its content, no table hides a column behind its own scroll and headings never run together.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';

import { startServer } from '../support/server.mjs';
import { launch, openPage } from '../support/browser.mjs';
import { checkFit } from '../support/shots.mjs';
import { tableFaults } from '../support/tableFit.mjs';

const sizes = [{ width: 1280, height: 800 }, { width: 1024, height: 680 }];
const LONG = ['Enchanted Mountains University', 'Morningside Heights University', 'Franklin Mountains University'];
let server;
let browser;
let saveId;

const call = (name, args) => server.call(name, args);
const nav = (page, name) => page.locator('.side-nav, .top-nav').getByRole('button', { name, exact: true }).first().click();
const view = (page, group, name) => page.getByRole('group', { name: group }).getByRole('button', { name, exact: true }).click();

// From one preseason to the next, by commands.
async function playSeason() {
  const start = (await call('game_state')).year;
  for (let step = 0; step < 12; step++) {
    const state = await call('game_state');
    if (state.year > start && state.phase === 'preseason') return state;
    if (state.phase === 'regular_season' || state.phase === 'postseason') await call('sim', { scope: 'phase' });
    if (state.phase === 'postseason_wrap' && !state.can_advance) {
      const { offers } = await call('evaluation');
      await call('accept_offer', { programId: offers[0].program_id });
    }
    if (state.phase === 'recruiting') {
      for (let week = 0; (await server.invoke('finish_signing')).status !== 200; week++) {
        assert.ok(week < 40, 'recruiting never lets signing finish');
        await call('end_recruiting_week');
      }
    }
    await call('advance');
  }
  throw new Error('a season did not come round to the next preseason');
}

// The fifty-program league with the coach's school in a four-program conference of long names
// that meets every weekend, played on until it has a rival, then to week 6 of the next season.
before(async () => {
  server = await startServer();
  browser = await launch();
  const universe = await call('universe_detail', { id: 'builtin-fifty' });
  const first = [...universe.programs].sort((a, b) => a.school.localeCompare(b.school))[0];
  const mates = universe.programs.filter((p) => p.conference === first.conference && p !== first)
    .sort((a, b) => Math.abs(a.prestige - first.prestige) - Math.abs(b.prestige - first.prestige)).slice(0, 3);
  mates.forEach((p, i) => { p.school = LONG[i]; });
  universe.conferences.push({ abbrev: 'HIGHLANDS', name: 'Highlands Conference' });
  for (const p of [first, ...mates]) p.conference = 'HIGHLANDS';
  await call('create_save', { name: 'Long Rivals', universe, rules: { field: 16, conference_weekends: 14 } });
  const program = (await call('list_programs')).find((p) => p.school === first.school);
  await call('choose_program', { programId: program.id, firstName: 'Pat', lastName: 'Rowan', recruiting: 40, scouting: 30, development: 30 });
  let state;
  for (let season = 0; season < 4; season++) {
    state = await playSeason();
    if (season > 0 && (await call('rivals', { programId: state.user_program_id })).length > 0) break;
  }
  assert.ok((await call('rivals', { programId: state.user_program_id })).length > 0, 'four seasons left no rival');
  await call('advance');
  await call('sim', { scope: { to_week: 6 } });
  const rows = await call('schedule', { programId: state.user_program_id });
  assert.ok(rows.some((r) => r.rival && r.conference), 'no conference game against a rival');
  saveId = (await call('list_saves'))[0].id;
  await call('close_save');
});
after(async () => { await browser?.close(); await server?.stop(); });

async function load(page) {
  await page.getByRole('button', { name: /^Long Rivals/ }).click();
  await page.getByRole('button', { name: 'Load game' }).click();
  await page.locator('.phase-actions').waitFor();
}

// Runs in the page: headings of the batting order that touch or overlap the next one, and
// hitters' names there cut before their 12th character.
function lineupFaults() {
  const found = [];
  const range = document.createRange();
  const textBox = (el) => {
    range.selectNodeContents(el);
    return range.getBoundingClientRect();
  };
  const heads = [...document.querySelectorAll('.lu-order-row.head > span')]
    .filter((el) => el.textContent.trim() !== '' && el.getClientRects().length > 0);
  for (let i = 1; i < heads.length; i++) {
    const gap = textBox(heads[i]).left - textBox(heads[i - 1]).right;
    if (gap < 3) found.push(`the headings "${heads[i - 1].textContent}" and "${heads[i].textContent}" run together (${gap.toFixed(1)}px apart)`);
  }
  for (const link of document.querySelectorAll('.lu-order-row .lu-name > .player-link')) {
    if (link.scrollWidth <= link.clientWidth + 1) continue;
    const text = link.textContent;
    const edge = link.getBoundingClientRect().right - 12;
    let shown = 0;
    for (; shown < text.length; shown++) {
      range.setStart(link.firstChild, shown);
      range.setEnd(link.firstChild, shown + 1);
      if (range.getBoundingClientRect().right > edge) break;
    }
    if (shown < 12) found.push(`the hitter "${text}" shows ${shown} characters`);
  }
  return found;
}

// Runs in the page: bench rows whose hitter's hand (the letter after the name) is cut off.
function benchFaults() {
  const found = [];
  const range = document.createRange();
  for (const table of document.querySelectorAll('table')) {
    const heads = [...(table.tHead?.rows[0]?.cells ?? [])];
    const at = heads.findIndex((th) => th.textContent.trim() === 'Hitter');
    if (at < 0) continue;
    for (const row of table.tBodies[0].rows) {
      const cell = row.cells[at];
      const hand = cell.querySelector('.faint');
      if (!hand) continue;
      range.selectNodeContents(hand);
      const right = cell.getBoundingClientRect().right - parseFloat(getComputedStyle(cell).paddingRight);
      if (range.getBoundingClientRect().right > right + 0.5) found.push(`the hand of "${cell.textContent.trim()}" is cut off`);
    }
  }
  return found;
}

// Every fault of the screen in view at both sizes, named by screen and size.
async function faultsAt(page, name, extra = []) {
  const faults = [];
  for (const size of sizes) {
    await page.setViewportSize(size);
    await page.waitForTimeout(250);
    const at = `${name} at ${size.width}`;
    await checkFit(page, name, size).catch((fault) => faults.push(fault.message.split('\n')[0]));
    for (const check of [tableFaults, ...extra]) faults.push(...(await page.evaluate(check)).map((f) => `${at}: ${f}`));
  }
  await page.setViewportSize(sizes[0]);
  return faults;
}

test('in season the Schedule, the Rivalries and the Lineup read at both sizes', async () => {
  const { page, errors } = await openPage(browser, server.address, sizes[0]);
  await load(page);
  const faults = [];

  await nav(page, 'Schedule');
  await page.getByRole('checkbox').first().waitFor();
  faults.push(...(await faultsAt(page, 'schedule')));
  // At 1024 the long names give way: the marks turn to one letter and the name keeps its start.
  await page.setViewportSize(sizes[1]);
  await page.waitForTimeout(250);
  const marks = await page.locator('.sched-opp .dt-tag').evaluateAll((tags) => tags.filter((t) => t.getClientRects().length > 0)
    .map((t) => t.innerText.trim()));
  if (marks.length === 0 || !marks.every((m) => m === 'C' || m === 'R')) faults.push(`schedule at 1024: the marks read ${[...new Set(marks)]}`);
  await page.setViewportSize(sizes[0]);

  await nav(page, 'Program');
  await view(page, 'Program view', 'Rivalries');
  await page.locator('.rivals-table tbody tr.selected').waitFor();
  faults.push(...(await faultsAt(page, 'rivalries')));

  await nav(page, 'Lineup');
  await page.locator('.lu-order.with-stats .lu-order-row:not(.head)').first().waitFor();
  faults.push(...(await faultsAt(page, 'lineup', [lineupFaults, benchFaults])));
  await page.getByRole('button', { name: 'Pitching Staff', exact: true }).click();
  await page.getByRole('columnheader', { name: 'Readiness' }).waitFor();
  faults.push(...(await faultsAt(page, 'pitching staff')));

  assert.deepEqual(faults, []);
  assert.deepEqual(errors, []);
  await page.close();
});

test('after the season the Schedule and the Rivalries still read at both sizes', async () => {
  await call('open_save', { id: saveId });
  for (let step = 0; step < 6 && (await call('game_state')).phase !== 'postseason_wrap'; step++) {
    const { phase } = await call('game_state');
    if (phase === 'regular_season' || phase === 'postseason') await call('sim', { scope: 'phase' });
    if ((await call('game_state')).phase !== 'postseason_wrap') await call('advance');
  }
  await call('close_save');
  const { page, errors } = await openPage(browser, server.address, sizes[0]);
  await load(page);
  const faults = [];
  await nav(page, 'Schedule');
  await page.getByRole('columnheader', { name: 'Record' }).waitFor();
  faults.push(...(await faultsAt(page, 'schedule after the season')));
  await nav(page, 'Program');
  await view(page, 'Program view', 'Rivalries');
  await page.locator('.rivals-table tbody tr.selected').waitFor();
  faults.push(...(await faultsAt(page, 'rivalries after the season')));
  assert.deepEqual(faults, []);
  assert.deepEqual(errors, []);
  await page.close();
});
