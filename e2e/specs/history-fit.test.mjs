// The history tables, the National Review and the awards summary at the two smallest window
// sizes, on the default league at the wrap-up of its second season: every table's text is
// whole, no column but the main one is much wider than what it holds, and the columns a
// player reads the table for stay in view.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';

import { startServer } from '../support/server.mjs';
import { launch, openPage } from '../support/browser.mjs';
import { makePastSeasons, playToWrapUp } from '../support/pastSeasons.mjs';

const sizes = [{ width: 1280, height: 800 }, { width: 1024, height: 680 }];
let server;
let browser;
let conference;

const nav = (page, name) => page.locator('.side-nav, .top-nav').getByRole('button', { name, exact: true }).first().click();
const view = (page, group, name) => page.getByRole('group', { name: group }).getByRole('button', { name, exact: true }).click();

before(async () => {
  server = await startServer();
  browser = await launch();
  const { programId } = await makePastSeasons(server, 1, 'History Fit', { full: true });
  await playToWrapUp(server);
  await server.call('open_save', { id: (await server.call('list_saves'))[0].id });
  conference = (await server.call('list_programs')).find((p) => p.id === programId)?.conference;
  await server.call('close_save');
});
after(async () => { await browser?.close(); await server?.stop(); });

async function load(page) {
  await page.getByRole('button', { name: /^History Fit/ }).click();
  await page.getByRole('button', { name: 'Load game' }).click();
  await page.locator('.phase-actions').waitFor();
}

// Runs in the page: for every shown table, the text cut short in its cells and the columns
// (other than the main one) more than 24 px wider than both their header and their widest cell.
function tableFaults() {
  const faults = [];
  const shown = (el) => el.getClientRects().length > 0 && getComputedStyle(el).display !== 'none';
  // How wide the cell's content is drawn: from its leftmost to its rightmost text or mark, with the padding.
  const contentWidth = (cell) => {
    let left = Infinity;
    let right = -Infinity;
    const take = (rect) => {
      if (rect.width === 0) return;
      left = Math.min(left, rect.left);
      right = Math.max(right, rect.right);
    };
    const walker = document.createTreeWalker(cell, NodeFilter.SHOW_ELEMENT | NodeFilter.SHOW_TEXT);
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
      if (node.nodeType === Node.TEXT_NODE) {
        if (!node.textContent.trim()) continue;
        const range = document.createRange();
        range.selectNodeContents(node);
        take(range.getBoundingClientRect());
      } else if (node.children.length === 0 && !node.textContent.trim() && shown(node)) {
        take(node.getBoundingClientRect());
      }
    }
    const style = getComputedStyle(cell);
    const content = right > left ? right - left : 0;
    return content + parseFloat(style.paddingLeft) + parseFloat(style.paddingRight);
  };
  for (const wrap of document.querySelectorAll('.dt-wrap')) {
    if (!shown(wrap)) continue;
    const heads = [...wrap.querySelectorAll(':scope > table > thead > tr:last-child > th')];
    const rows = [...wrap.querySelectorAll(':scope > table > tbody > tr')];
    heads.forEach((th, index) => {
      if (!shown(th)) return;
      const cells = rows.map((row) => row.cells[index]).filter(Boolean);
      for (const cell of cells) {
        for (const el of [cell, ...cell.querySelectorAll('*')]) {
          if (shown(el) && el.textContent.trim() && el.scrollWidth > el.clientWidth + 1 && el.clientWidth > 0) {
            faults.push(`"${th.textContent.trim()}": "${el.textContent.trim()}" is cut to ${el.clientWidth}px of ${el.scrollWidth}px`);
            break;
          }
        }
      }
      if (th.classList.contains('dt-main')) return;
      const needed = Math.max(contentWidth(th), ...cells.map(contentWidth));
      const width = th.getBoundingClientRect().width;
      if (width > needed + 24) faults.push(`"${th.textContent.trim()}" is ${Math.round(width)}px wide for ${Math.round(needed)}px of content`);
    });
  }
  return faults;
}

// The header texts of the table's shown columns.
const shownHeads = (page, table) => page.locator(`${table} thead tr:last-child th`).evaluateAll((ths) => ths
  .filter((th) => th.getClientRects().length > 0 && getComputedStyle(th).display !== 'none')
  .map((th) => th.textContent.trim()));

// Each screen is opened from the one before it; `ready` shows once its data is in, and
// `check` (if any) asks more of it at each size.
const screens = [
  {
    name: 'timeline',
    open: async (page) => { await nav(page, 'History'); await view(page, 'History view', 'Timeline'); },
    ready: (page) => page.getByRole('columnheader', { name: 'Champion' }),
    check: async (page, size) => {
      const heads = await shownHeads(page, '.dt-wrap');
      // At 1280 the table keeps its award winners; at 1024 the Player of the Year at least.
      const awards = size.width === 1280 ? ['Player of the Year', 'Pitcher of the Year'] : ['Player of the Year'];
      return awards.filter((a) => !heads.includes(a)).map((a) => `the timeline hides "${a}"`);
    },
  },
  {
    name: 'honour roll',
    open: (page) => view(page, 'Champions scope', 'Conference'),
    ready: (page) => page.getByRole('columnheader', { name: 'Deepest run' }),
  },
  {
    name: 'ledger',
    open: (page) => view(page, 'History view', 'League'),
    ready: (page) => page.locator('.history-ledger tbody tr').first(),
    check: async (page) => {
      const faults = [];
      const heads = await shownHeads(page, '.history-ledger');
      for (const count of ['Titles', 'Finals', 'Conf', 'Tourn']) if (!heads.includes(count)) faults.push(`the ledger hides "${count}"`);
      // Each count's heading is one short line over its number.
      const tall = await page.locator('.history-ledger thead th').evaluateAll((ths) => ths
        .filter((th) => th.getClientRects().length > 0 && th.getBoundingClientRect().height > 32)
        .map((th) => th.textContent.trim()));
      return [...faults, ...tall.map((t) => `the ledger heading "${t}" takes more than one line`)];
    },
  },
  {
    name: 'program history',
    open: (page) => view(page, 'History view', 'Program History'),
    ready: (page) => page.getByRole('columnheader', { name: 'Coach' }),
  },
  {
    name: 'conference history',
    open: async (page) => {
      await page.locator('.sidebar').getByRole('button', { name: conference, exact: true }).click();
      await view(page, 'Conference view', 'History');
    },
    ready: (page) => page.getByRole('columnheader', { name: 'Deepest run' }),
  },
  {
    name: 'conference programs',
    open: (page) => view(page, 'Conference view', 'Programs'),
    ready: (page) => page.getByRole('columnheader', { name: 'Location' }),
  },
  {
    name: 'ratings',
    open: async (page) => { await nav(page, 'Leaderboards'); await view(page, 'Stat group', 'Ratings'); },
    ready: (page) => page.locator('.player-ratings-table tbody tr').first(),
  },
  {
    name: 'national review',
    open: (page) => nav(page, 'National Review'),
    ready: (page) => page.locator('.national-table tbody tr').first(),
  },
  {
    name: 'awards summary',
    open: async (page) => { await nav(page, 'Awards'); await page.getByRole('button', { name: 'Skip to Winners' }).click(); },
    ready: (page) => page.locator('.ceremony-summary .tiles .stat').first(),
    // Every tile shows its count inside it.
    check: (page) => page.locator('.ceremony-summary .tiles .stat').evaluateAll((tiles) => tiles.filter((tile) => {
      const box = tile.getBoundingClientRect();
      const value = tile.querySelector('.value').getBoundingClientRect();
      return value.right > box.right - 1 || tile.scrollWidth > tile.clientWidth + 1;
    }).map((tile) => `the tile "${tile.querySelector('.label').textContent}" pushes its count out`)),
  },
];

test('the history tables read whole at both sizes, their columns as wide as their content', async () => {
  const { page, errors } = await openPage(browser, server.address, sizes[0]);
  await load(page);
  // Every screen is looked at before the test fails, so one run names all the faults.
  const faults = [];
  for (const screen of screens) {
    await page.setViewportSize(sizes[0]);
    await screen.open(page);
    await screen.ready(page).waitFor();
    for (const size of sizes) {
      await page.setViewportSize(size);
      await page.waitForTimeout(250);
      const found = [...(await page.evaluate(tableFaults)), ...((await screen.check?.(page, size)) ?? [])];
      faults.push(...found.map((f) => `${screen.name} at ${size.width}: ${f}`));
    }
  }
  assert.deepEqual(faults, [], faults.join('\n'));
  assert.deepEqual(errors, []);
  await page.close();
});
