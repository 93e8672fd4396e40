// The coaching career after a season closes: the Evaluation screen of a fired coach
// with two offers, taking one (the shell re-themes), placing coach points, the
// Career page and a coach profile from the carousel; in a copy of the save, a kept coach
// joins the conference that invited his program.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { readdirSync, utimesSync } from 'node:fs';
import { join } from 'node:path';

import { startServer } from '../support/server.mjs';
import { launch, openPage } from '../support/browser.mjs';
import { makeClosedSeason } from '../support/closedSeason.mjs';
import { checkFit } from '../support/shots.mjs';

const out = join(import.meta.dirname, '../out');
const sizes = [{ width: 1024, height: 680 }, { width: 1280, height: 800 }, { width: 1400, height: 900 }];
let server;
let browser;
let offers;

// Runs in the page: for each card, the lowest contrast (WCAG relative luminance) of its
// school name and its values against the card's background colour.
function textContrasts(cards) {
  const paint = document.createElement('canvas').getContext('2d', { willReadFrequently: true });
  const rgb = (css) => {
    paint.clearRect(0, 0, 1, 1);
    paint.fillStyle = css;
    paint.fillRect(0, 0, 1, 1);
    return [...paint.getImageData(0, 0, 1, 1).data.slice(0, 3)];
  };
  const lum = (c) => {
    const [r, g, b] = c.map((v) => { const x = v / 255; return x <= 0.03928 ? x / 12.92 : ((x + 0.055) / 1.055) ** 2.4; });
    return 0.2126 * r + 0.7152 * g + 0.0722 * b;
  };
  const ratio = (a, b) => (Math.max(lum(a), lum(b)) + 0.05) / (Math.min(lum(a), lum(b)) + 0.05);
  return cards.map((card) => {
    const back = rgb(getComputedStyle(card).backgroundColor);
    return Math.min(...[...card.querySelectorAll('.career-card-head b, dd')].map((el) => ratio(rgb(getComputedStyle(el).color), back)));
  });
}
let invite;

// A first season leaves no vacancy; the fixture fires the user's coach and opens two
// jobs whose coaches were fired, the way the season close records them.
function fireAndOpenJobs(file, year, user) {
  const sql = (q) => execFileSync('sqlite3', ['-json', file, q], { encoding: 'utf8' });
  const rows = JSON.parse(sql(`SELECT id, school FROM programs WHERE id != ${user} ORDER BY prestige DESC LIMIT 2`));
  for (const r of rows) {
    sql(`UPDATE evaluations SET outcome = 'fired' WHERE year = ${year} AND program_id = ${r.id};
         UPDATE coaches SET program_id = NULL WHERE program_id = ${r.id};
         INSERT INTO job_offers (year, program_id, status) VALUES (${year}, ${r.id}, 'open');`);
  }
  sql(`UPDATE evaluations SET outcome = 'fired', security = 10 WHERE year = ${year} AND program_id = ${user}`);
  // A graded season may leave no coach point; the walk places one.
  sql(`UPDATE coaches SET points = MAX(points, 2) WHERE program_id = ${user}`);
  return rows;
}

// A copy of the save whose coach stays and whose program is invited by the strongest
// other conference, with that conference's weakest member as the swap.
function copyWithInvite(file, copy, year, user) {
  execFileSync('sqlite3', [file, `.backup '${copy}'`]);
  const sql = (q) => execFileSync('sqlite3', ['-json', copy, q], { encoding: 'utf8' });
  const home = `(SELECT conference_id FROM programs WHERE id = ${user})`;
  const [to] = JSON.parse(sql(`SELECT c.id, c.abbrev FROM programs p JOIN conferences c ON c.id = p.conference_id
    WHERE c.id != ${home} GROUP BY c.id ORDER BY AVG(p.prestige) DESC LIMIT 1`));
  const [swap] = JSON.parse(sql(`SELECT id, school FROM programs WHERE conference_id = ${to.id} ORDER BY prestige, id LIMIT 1`));
  const [from] = JSON.parse(sql(`SELECT abbrev FROM conferences WHERE id = ${home}`));
  sql(`UPDATE game SET name = 'Invite Walk';
       UPDATE evaluations SET outcome = 'kept' WHERE year = ${year} AND program_id = ${user};
       INSERT INTO conference_invites (year, program_id, conference_id, from_conference_id, swap_id, exit_fee)
       VALUES (${year}, ${user}, ${to.id}, ${home}, ${swap.id}, 1050000);`);
  // Listed after the first save until its own test moves it to the top.
  const earlier = Date.now() / 1000 - 3600;
  utimesSync(copy, earlier, earlier);
  return { abbrev: to.abbrev, from: from.abbrev, swap: swap.school, copy };
}

before(async () => {
  server = await startServer();
  browser = await launch();
  const state = await makeClosedSeason(server, 'Career Walk');
  const dir = join(server.appDir, 'saves');
  const file = join(dir, readdirSync(dir).find((f) => f.endsWith('.sqlite')));
  const user = state.user_program_id ?? state.program_id;
  invite = copyWithInvite(file, join(dir, 'invite-walk.sqlite'), state.year, user);
  offers = fireAndOpenJobs(file, state.year, user);
});
after(async () => { await browser?.close(); await server?.stop(); });

const band = async (page) => page.locator('.page-header-text').evaluate((el) => getComputedStyle(el).getPropertyValue('--team'));

test('a fired coach takes a job from the Evaluation screen and reads his career', async () => {
  const { page, errors } = await openPage(browser, server.address, sizes[2]);
  await page.getByRole('button', { name: 'Continue' }).click();
  await page.locator('.phase-actions').waitFor();
  await page.locator('nav').getByRole('button', { name: /^Evaluation/ }).click();

  await page.getByRole('heading', { name: 'Fired' }).waitFor();
  await page.getByText(/^Fired after 1 season at /).waitFor();
  await page.getByText('Offers · Take one to continue').waitFor();
  assert.equal(await page.getByText('Conference invites').count(), 0);
  assert.equal(await page.getByRole('meter', { name: 'Job security' }).getAttribute('aria-valuenow'), '10');
  await page.getByRole('button', { name: 'Take a Job to Continue' }).waitFor();
  assert.ok(await page.getByRole('button', { name: 'Take a Job to Continue' }).isDisabled());
  // The Mandate tile holds the longest goal there is as well.
  await page.locator('.page .stat', { hasText: 'Mandate' }).locator('.value').evaluate((el) => { el.textContent = 'National Tournament'; });
  for (const size of sizes) {
    await page.setViewportSize(size);
    await page.screenshot({ path: join(out, `evaluation-fired-${size.width}.png`), fullPage: true });
    await checkFit(page, 'evaluation', size);
  }
  await page.setViewportSize(sizes[2]);
  // Each offer's text stands out from its school's colour by at least 4.5:1, also for
  // a school in orange and black, whose theme takes the dark ink.
  for (const ratio of await page.locator('.offer-card').evaluateAll(textContrasts)) {
    assert.ok(ratio >= 4.5, `an offer card's text has a contrast of ${ratio.toFixed(2)}`);
  }
  const orange = { '--team': '#e06a1b', '--team-ink': '#14120e', '--team-mark': '#111111', '--team-accent': '#f2ece0', '--team-accent-ink': '#14120e' };
  await page.locator('.offer-card').evaluateAll((cards, theme) => {
    for (const card of cards) for (const [token, value] of Object.entries(theme)) card.style.setProperty(token, value);
  }, orange);
  for (const ratio of await page.locator('.offer-card').evaluateAll(textContrasts)) {
    assert.ok(ratio >= 4.5, `an offer card's text has a contrast of ${ratio.toFixed(2)}`);
  }

  // Place one coach point from the ratings widget.
  const ratings = page.locator('.coach-ratings');
  const before = Number(await ratings.getByRole('meter', { name: 'Scouting' }).getAttribute('aria-valuenow'));
  await ratings.getByRole('button', { name: 'More Scouting' }).click();
  await ratings.getByRole('button', { name: 'Place 1 Point' }).click();
  await page.waitForFunction(
    (v) => document.querySelector('.coach-ratings [aria-label="Scouting"]')?.getAttribute('aria-valuenow') === String(v),
    before + 1,
  );

  // Take the first offer: the shell moves to the new school and its colours.
  const colour = await band(page);
  const card = page.locator('.offer-card').filter({ hasText: offers[0].school });
  await card.getByRole('button', { name: 'Take Job' }).click();
  await card.getByRole('button', { name: new RegExp(`^Leave .* for ${offers[0].school}$`) }).click();
  await page.locator('.toast', { hasText: `Hired by ${offers[0].school}` }).waitFor();
  await page.getByRole('heading', { name: 'New Job' }).waitFor();
  await card.getByText('Accepted').waitFor();
  await page.waitForFunction((c) => getComputedStyle(document.querySelector('.page-header-text')).getPropertyValue('--team') !== c, colour);
  assert.notEqual(await band(page), colour);
  await page.screenshot({ path: join(out, 'evaluation-moved-1400.png'), fullPage: true });

  // A coach link of the carousel opens the profile.
  const carousel = page.locator('aside.detail');
  await carousel.locator('.carousel-line.yours .carousel-coach .player-link').click();
  const dialog = page.getByRole('dialog');
  await dialog.getByText('· You').waitFor();
  await dialog.getByText('Stops').waitFor();
  await page.screenshot({ path: join(out, 'coach-profile-1400.png') });
  await page.keyboard.press('Escape');
  await dialog.waitFor({ state: 'detached' });

  // The Career page: the grade chart and both stops.
  await page.locator('nav').getByRole('button', { name: 'Career' }).click();
  await page.getByRole('img', { name: /^Grade by season: \d{4} / }).waitFor();
  const stops = page.locator('.section', { hasText: 'Stops' }).last();
  await stops.getByText('Fired').waitFor();
  await stops.getByText('Current').waitFor();
  for (const size of sizes) {
    await page.setViewportSize(size);
    await page.screenshot({ path: join(out, `career-${size.width}.png`), fullPage: true });
  }
  assert.deepEqual(errors, []);
});

test('a kept coach takes his program into the conference that invited it', async () => {
  // The copy becomes the save to continue.
  const later = Date.now() / 1000 + 3600;
  utimesSync(invite.copy, later, later);
  const { page, errors } = await openPage(browser, server.address, sizes[2]);
  await page.getByRole('heading', { name: 'Invite Walk' }).waitFor();
  await page.getByRole('button', { name: 'Continue' }).click();
  await page.locator('.phase-actions').waitFor();
  await page.locator('nav').getByRole('button', { name: /^Evaluation/ }).click();

  const card = page.locator('.invite-card').filter({ hasText: invite.swap });
  await card.getByText('a year × 5').waitFor();
  assert.match(await card.innerText(), /\$210K a year × 5/);
  const sidebar = page.locator('.team-block .conference');
  await sidebar.getByText(invite.from, { exact: true }).waitFor();
  await card.getByRole('button', { name: 'Join' }).click();
  await card.getByRole('button', { name: `Leave the ${invite.from} for the ${invite.abbrev}` }).click();
  await page.locator('.toast', { hasText: `Joined the ${invite.abbrev}` }).waitFor();
  await card.getByText('Joined').waitFor();
  await sidebar.getByText(invite.abbrev, { exact: true }).waitFor();
  await page.screenshot({ path: join(out, 'evaluation-joined-1400.png'), fullPage: true });
  assert.deepEqual(errors, []);
});
