// The season's tables at the two smallest window sizes, on the default league three weeks
// into its first season: each table about a school or a player has that name as its main
// column, no name is cut before its twelfth character nor other text before its tenth, no
// other column is much wider than what it holds, and headings over one number keep to a line.
// The box score's line score keeps twelve letters of each school's name, in games of nine
// innings and past them, and Development, after the season, the names of its players.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';

import { startServer } from '../support/server.mjs';
import { launch, openPage } from '../support/browser.mjs';
import { newCareer } from '../support/newCareer.mjs';
import { tableFaults } from '../support/tableFit.mjs';

const sizes = [{ width: 1280, height: 800 }, { width: 1024, height: 680 }];
let server;
let browser;
let page;
let errors;

const nav = (name) => page.locator('.side-nav').getByRole('button', { name, exact: true }).first().click();
const view = (group, name) => page.getByRole('group', { name: group }).getByRole('button', { name, exact: true }).click();

before(async () => {
  server = await startServer();
  browser = await launch();
  await newCareer(server, 'Screens Fit');
  await server.call('advance');
  await server.call('sim', { scope: { to_week: 3 } });
  await server.call('close_save');
  ({ page, errors } = await openPage(browser, server.address, sizes[0]));
  await page.getByRole('button', { name: 'Continue' }).click();
  await page.locator('.phase-actions').waitFor();
});
after(async () => {
  assert.deepEqual(errors, []);
  await browser?.close();
  await server?.stop();
});

// Runs in the page: the shown tables picked by `selectors` that have no main column.
function withoutMain(selectors) {
  return selectors.filter((selector) => {
    const tables = [...document.querySelectorAll(selector)].filter((t) => t.getClientRects().length > 0);
    return tables.length === 0 || tables.some((t) => !t.querySelector(':scope > thead th.dt-main'));
  });
}

// Runs in the page: header cells of the shown tables whose text runs to a second line.
function tallHeaders() {
  return [...document.querySelectorAll('.dt-wrap > .dt > thead > tr:last-child > th')]
    .filter((th) => th.getClientRects().length > 0 && th.textContent.trim() !== '')
    .filter((th) => {
      const range = document.createRange();
      const walker = document.createTreeWalker(th, NodeFilter.SHOW_TEXT);
      let top = Infinity;
      let bottom = -Infinity;
      for (let node = walker.nextNode(); node; node = walker.nextNode()) {
        if (node.textContent.trim() === '' || node.parentElement.closest('.th-sub')) continue;
        range.selectNodeContents(node);
        for (const r of range.getClientRects()) {
          top = Math.min(top, r.top);
          bottom = Math.max(bottom, r.bottom);
        }
      }
      return bottom - top > 1.6 * parseFloat(getComputedStyle(th).fontSize);
    })
    .map((th) => `"${th.textContent.trim()}" takes two lines`);
}

// At each size: the tables' faults, the tables picked by `mains` that lack a main column,
// and the headings on two lines.
async function checkScreen(name, mains) {
  const faults = [];
  for (const size of sizes) {
    await page.setViewportSize(size);
    await page.waitForTimeout(250);
    const found = [
      ...(await page.evaluate(tableFaults)),
      ...(await page.evaluate(withoutMain, mains)).map((s) => `${s} has no main column`),
      ...(await page.evaluate(tallHeaders)),
    ];
    faults.push(...found.map((f) => `${size.width}: ${f}`));
  }
  await page.setViewportSize(sizes[0]);
  return faults.map((f) => `${name}: ${f}`);
}

// Each screen is opened from the one before it; `ready` shows once its data is in, and
// `mains` picks the tables that are about a name.
const screens = [
  {
    name: 'standings',
    open: () => nav('Standings'),
    ready: () => page.locator('.standings-table tbody tr').first(),
    mains: ['.standings-table > table'],
  },
  {
    name: 'rankings',
    open: () => nav('Rankings'),
    ready: () => page.locator('.rpi-table tbody tr').first(),
    mains: ['.rpi-table > table'],
  },
  {
    name: 'computer poll',
    open: async () => {
      await page.locator('.page-header').getByRole('button', { name: /RPI Top 25/ }).click();
      await page.getByRole('option', { name: 'Computer Poll' }).click();
    },
    ready: () => page.locator('.rankings-page .dt th', { hasText: 'Luck' }),
    mains: ['.rankings-page .dt'],
  },
  {
    name: 'stats',
    open: () => nav('Stats'),
    ready: () => page.locator('.dt tbody tr').first(),
    mains: ['.dt'],
  },
  {
    name: 'roster',
    open: () => nav('Roster'),
    ready: () => page.locator('.dt tbody tr').first(),
    mains: ['.dt'],
  },
  {
    name: 'program overview',
    open: async () => { await nav('Program'); await view('Program view', 'Overview'); },
    ready: () => page.getByText('Top players'),
    mains: ['.dt'],
  },
  {
    name: 'finances',
    open: () => nav('Finances'),
    ready: () => page.getByRole('columnheader', { name: 'Booster' }),
    mains: ['.dt:has(th.sortable)'],
  },
  {
    name: 'career',
    open: () => nav('Career'),
    ready: () => page.getByRole('columnheader', { name: 'School' }),
    mains: ['.dt'],
  },
  {
    name: 'conference standings',
    open: async () => {
      await nav('Standings');
      await page.locator('.standings-conf').getByRole('button').first().click();
      await view('Conference view', 'Standings');
    },
    ready: () => page.locator('.conference-table tbody tr').first(),
    mains: ['.conference-table > table'],
  },
  {
    name: 'box score',
    open: async () => {
      await nav('Scoreboard');
      await page.locator('.sb-card.final .sb-head').first().click();
    },
    ready: () => page.getByRole('columnheader', { name: 'Batter' }),
    mains: ['.dt:has(th:is([title="At bats"], [title="Innings pitched"]))'],
  },
];

test('the season tables give the spare width to their names and fit at both sizes', async () => {
  // Every screen is looked at before the test fails, so one run names all the faults.
  const faults = [];
  for (const screen of screens) {
    await screen.open();
    await screen.ready().first().waitFor({ state: 'attached' });
    await page.waitForTimeout(300);
    faults.push(...(await checkScreen(screen.name, screen.mains)));
  }
  assert.deepEqual(faults, []);
});

// Runs in the page: how many characters of each line-score school name show before the
// cell's ellipsis.
function lineScoreShown() {
  return [...document.querySelectorAll('.box-linescore td.team')].map((td) => {
    const link = td.querySelector('.player-link') ?? td;
    const text = link.textContent;
    const edge = Math.min(td.getBoundingClientRect().right - parseFloat(getComputedStyle(td).paddingRight), link.getBoundingClientRect().right);
    const range = document.createRange();
    const node = [...link.childNodes].find((n) => n.nodeType === Node.TEXT_NODE && n.textContent.trim() !== '') ?? link.firstChild;
    let shown = 0;
    for (let i = 0; i < node.textContent.length; i++) {
      range.setStart(node, i);
      range.setEnd(node, i + 1);
      // An ellipsis of about a letter's width comes after the last letter shown.
      if (range.getBoundingClientRect().right > edge - (link.scrollWidth > link.clientWidth + 1 ? 9 : 0) + 0.5) break;
      shown++;
    }
    return { text, shown };
  });
}

// Runs in the page: how far each line-score grid, and the box of a long game's grids, runs
// past its parent.
function lineScoreOver() {
  return [...document.querySelectorAll('aside.detail :is(.box-linescore, .linescore-box)')]
    .map((el) => ({ over: el.getBoundingClientRect().right - el.parentElement.getBoundingClientRect().right, grid: el.className, innings: el.querySelectorAll('thead th.num').length }))
    .filter((n) => n.over > 0.5);
}

test('the box score line score keeps twelve letters of each school', async () => {
  await nav('Scoreboard');
  const cards = page.locator('.sb-card.final');
  await cards.first().waitFor();
  // The games with the longest school names, the shorter of the two counting.
  const lengths = await cards.evaluateAll((all) => all.map((c) => Math.min(...c.getAttribute('aria-label').split(' at ').map((n) => n.length))));
  const named = lengths.map((n, i) => [n, i]).sort((a, b) => b[0] - a[0]).slice(0, 6).map(([, i]) => cards.nth(i));
  // And the week's longest games nationally, which go past nine innings.
  const week = Number((await page.locator('.page-header-actions .select-trigger').textContent()).match(/\d+/)[0]);
  const played = (await server.call('national_games', { week })).filter((g) => g.home_runs !== null && g.home_runs !== undefined);
  const innings = await Promise.all(played.map(async (g) => Math.max(...(await server.call('box_score', { gameId: g.id })).teams.map((t) => t.innings.length))));
  const longest = played.map((g, i) => [innings[i], g]).sort((a, b) => b[0] - a[0]).slice(0, 3);
  assert.ok(longest[0][0] > 9, `no game of week ${week} went past nine innings`);
  const faults = [];
  const look = async (card) => {
    await page.setViewportSize(sizes[0]);
    await card.locator('.sb-head').click();
    await page.locator(`.box-linescore td.team[title="${(await card.getAttribute('aria-label')).split(' at ')[0]}"]`).first().waitFor();
    for (const size of sizes) {
      await page.setViewportSize(size);
      await page.waitForTimeout(200);
      for (const n of await page.evaluate(lineScoreShown)) {
        if (n.shown < Math.min(12, n.text.length)) faults.push(`${size.width}: ${n.shown} letters of "${n.text}" show`);
      }
      // The line score stays inside its panel.
      for (const n of await page.evaluate(lineScoreOver)) faults.push(`${size.width}: the line score (${n.grid}, ${n.innings} innings) runs ${n.over}px out of its panel`);
    }
  };
  for (const card of named) await look(card);
  // A scroll closes the list, so the page is still before it opens.
  await page.locator('.toolbar .select-trigger').scrollIntoViewIfNeeded();
  await page.waitForTimeout(300);
  await page.locator('.toolbar .select-trigger').click();
  await page.getByRole('option', { name: /^All conferences/ }).click();
  for (const [, game] of longest) {
    await page.getByPlaceholder('Find a team').fill(game.home);
    await look(page.locator(`.sb-card.final[aria-label="${game.away} at ${game.home}"]`).first());
  }
  await page.getByPlaceholder('Find a team').fill('');
  await page.setViewportSize(sizes[0]);
  assert.deepEqual(faults, []);
});

// Plays the open save on by commands to the Development phase after its first season.
async function playToDevelopment(other) {
  const call = (command, args) => other.call(command, args);
  for (let step = 0; step < 20; step++) {
    const state = await call('game_state');
    if (state.phase === 'development') return;
    if (state.phase === 'regular_season' || state.phase === 'postseason') await call('sim', { scope: 'phase' });
    if (state.phase === 'postseason_wrap' && !state.can_advance) {
      const { offers } = await call('evaluation');
      await call('accept_offer', { programId: offers[0].program_id });
    }
    if (state.phase === 'recruiting') {
      for (let week = 0; (await other.invoke('finish_signing')).status !== 200; week++) {
        assert.ok(week < 40, 'recruiting never lets signing finish');
        await call('end_recruiting_week');
      }
    }
    if ((await call('game_state')).phase !== 'development') await call('advance');
  }
  assert.equal((await call('game_state')).phase, 'development');
}

test('Development keeps the names it reports on at both sizes', async () => {
  const other = await startServer();
  const { page: devPage, errors: devErrors } = await (async () => {
    await newCareer(other, 'Development Fit');
    await other.call('advance');
    await playToDevelopment(other);
    await other.call('close_save');
    return openPage(browser, other.address, sizes[0]);
  })();
  try {
    await devPage.getByRole('button', { name: 'Continue' }).click();
    await devPage.locator('.phase-actions').waitFor();
    await devPage.locator('.side-nav').getByRole('button', { name: 'Development', exact: true }).first().click();
    await devPage.locator('.dev-table tbody tr').first().waitFor();
    const faults = [];
    for (const size of sizes) {
      await devPage.setViewportSize(size);
      await devPage.waitForTimeout(250);
      faults.push(...(await devPage.evaluate(tableFaults)).map((f) => `${size.width}: ${f}`));
      faults.push(...(await devPage.evaluate(withoutMain, ['.dev-table table'])).map((s) => `${size.width}: ${s} has no main column`));
    }
    assert.deepEqual(faults, []);
    assert.deepEqual(devErrors, []);
  } finally {
    await devPage.close();
    await other.stop();
  }
});
