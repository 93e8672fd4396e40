// The sweep's table checks on small tables drawn in the browser: each fault is found where
// it is drawn, and a table that reads well gives none.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';

import { launch } from '../support/browser.mjs';
import { hiddenColumns, steadyFaults } from '../support/shots.mjs';
import { tableFaults } from '../support/tableFit.mjs';

let browser;
let page;

before(async () => {
  browser = await launch();
  page = await browser.newPage({ viewport: { width: 800, height: 600 } });
});
after(async () => { await browser?.close(); });

// Like the data table: cells on one line, the main column giving way with an ellipsis, the
// others as wide as their content unless given a width.
const style = `<!doctype html><style>
  body { font: 13px sans-serif; margin: 0; }
  table { border-collapse: separate; border-spacing: 0; }
  th, td { padding: 0 6px; white-space: nowrap; text-align: left; }
  th:not(.dt-main) { width: 1px; }
  td.dt-main { max-width: 0; overflow: hidden; text-overflow: ellipsis; }
  .opp { display: flex; gap: 4px; }
  .opp .name { overflow: hidden; text-overflow: ellipsis; min-width: 0; }
  .dt-tag { flex: none; border: 1px solid; padding: 0 3px; }
  .dt-wrap[data-narrow~="opt1"] .opt1, .dt-wrap[data-narrow~="opt2"] .opt2 { display: none; }
  .stack { display: inline-flex; flex-wrap: wrap; column-gap: 8px; }
  .cut { display: inline-block; max-width: 30px; overflow: hidden; text-overflow: ellipsis; vertical-align: bottom; }
</style>`;
const table = (width, head, rows, narrow = '') => `<div class="dt-wrap"${narrow ? ` data-narrow="${narrow}"` : ''}><table class="dt" style="width: ${width}px">
  <thead><tr>${head}</tr></thead><tbody>${rows.map((r) => `<tr>${r}</tr>`).join('')}</tbody></table></div>`;

const cases = [
  {
    name: 'a table that reads well',
    html: table(400, '<th class="dt-main">Opponent</th><th>Rec</th>', ['<td class="dt-main">New York</td><td>1-0</td>']),
    faults: [],
  },
  {
    name: 'a name cut to a few letters',
    html: table(120, '<th class="dt-main">Opponent</th><th>Rec</th>', ['<td class="dt-main">Tangipahoa State University</td><td>1-0</td>']),
    faults: [/^name cut before its floor: .*the column "Opponent": "Tangi[^"]*…" \(\d of 27 characters/],
  },
  {
    name: 'marks in full beside a name cut short',
    html: table(220, '<th class="dt-main">Opponent</th><th>Rec</th>', [
      '<td class="dt-main"><span class="opp"><span class="name">Louisiana Tech</span><span class="dt-tag">CONF</span><span class="dt-tag">RIVAL</span></span></td><td>1-0</td>',
    ]),
    faults: [/^a tag hides the name: .*"Louisiana Tech"\) beside "CONF" in full/],
  },
  {
    name: 'a column far wider than its content',
    html: table(500, '<th class="dt-main">Opponent</th><th style="width: 120px">Wk</th>', ['<td class="dt-main">New York</td><td>1</td>']),
    faults: [/^column far wider than its content: .*the column "Wk" is 132px wide for a \d+px header and \d+px at its widest cell "1"/],
  },
  {
    name: 'an optional column hidden beside a name with room',
    html: table(400, '<th class="dt-main">Team</th><th>W</th><th class="opt2">Strk</th>', ['<td class="dt-main">New York</td><td>10</td><td class="opt2">W3</td>'], 'opt2'),
    faults: [/^optional column hidden while the names have room: .*"Strk" would fit \(0px over, "Team" has \d+px beyond its widest name\)/],
  },
  {
    name: 'an optional column hidden where it would cut a name',
    html: `<div style="width: 130px">${table(130, '<th class="dt-main">Team</th><th class="opt1">Streak</th>',
      ['<td class="dt-main">Tangipahoa State</td><td class="opt1">Won 3</td>'], 'opt1')}</div>`,
    faults: [],
  },
  {
    name: 'text wrapped to three lines beside a roomy name',
    html: table(700, '<th class="dt-main">Conference</th><th>Season</th>', [
      '<td class="dt-main">Tier 1</td><td><span class="stack"><span>10 bids</span> <span>5 Championship Series</span> <span>Champion</span></span></td>',
    ]),
    faults: [/^text wrapped beside a roomy name: .*the column "Season": "10 bids 5 Championship Series Champion" runs to 3 lines beside "Conference" with \d+px/],
  },
  {
    name: 'other text cut before its tenth letter',
    html: table(400, '<th>Team</th><th>School</th>', ['<td>Empires</td><td><span class="cut">Pennsylvania</span></td>']),
    faults: [/^text cut before its 10th character: .*the column "School": "[^"]+…" \(\d of 12 characters/],
  },
];

test('the table checks find the faults drawn and nothing else', async () => {
  for (const { name, html, faults } of cases) {
    await page.setContent(`${style}${html}`);
    const found = await page.evaluate(tableFaults);
    assert.equal(found.length, faults.length, `${name}: ${found.join('; ')}`);
    faults.forEach((pattern, i) => assert.match(found[i], pattern, name));
  }
});

test('the letters that show before an ellipsis are the ones drawn', async () => {
  // A box just wide enough for "Joseph Pa" and the ellipsis, then one pixel less.
  await page.setContent(`${style}<span id="probe" style="font: 13px sans-serif">Joseph Pa…</span>`);
  const width = await page.evaluate(() => document.getElementById('probe').getBoundingClientRect().width);
  for (const [extra, shown] of [[0.5, 'Joseph Pa'], [-1, 'Joseph P']]) {
    await page.setContent(`${style}${table(400, '<th class="dt-main">Recruit</th>', [
      `<td class="dt-main" style="padding: 0"><div style="width: ${width + extra}px; overflow: hidden; text-overflow: ellipsis">Joseph Palmarino</div></td>`,
    ])}`);
    const [fault] = await page.evaluate(tableFaults);
    assert.match(fault ?? '', new RegExp(`"${shown}…" \\(${shown.length} of 16 characters`), `${extra}px`);
  }
});

test('a table put right before its frame is painted is no fault; one left wide is', async () => {
  // The wide cell comes in a task, like a reply; the observer narrows it before the paint,
  // as the data table's fit does. The first look is made in that same task.
  for (const [fixed, expected] of [[true, 0], [false, 1]]) {
    await page.setContent(`${style}<div class="dt-wrap" style="width: 300px; overflow-x: auto">
      <table class="dt"><thead><tr><th>Team</th><th>Odds</th></tr></thead><tbody><tr><td>Rice</td><td id="cell">4%</td></tr></tbody></table></div>`);
    await page.evaluate((fix) => {
      const cell = document.getElementById('cell');
      if (fix) new ResizeObserver(() => { cell.textContent = '4%'; }).observe(document.querySelector('table'));
    }, fixed);
    let looks = 0;
    const found = await steadyFaults(page, () => page.evaluate(([first, check]) => {
      if (first) document.getElementById('cell').textContent = 'four in a hundred, '.repeat(4);
      return new Function(`return (${check})()`)();
    }, [looks++ === 0, hiddenColumns.toString()]));
    assert.equal(found.length, expected, `${fixed ? 'put right' : 'left wide'}: ${found.join('; ')}`);
  }
});
