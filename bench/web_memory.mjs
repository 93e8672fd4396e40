#!/usr/bin/env node
// The memory of hallowmark-web over a career: twenty seasons of the default universe
// played through the bridge by the commands the screens send (tests/support/season_walk.hpp
// in JavaScript), the process's VmRSS and VmHWM (and its anonymous memory) sampled after
// each season, then once more after the save is closed, after it is opened again, and after
// a small save has taken the place of what the big one kept between commands.
// Not part of the test run. Usage (from the repository root, after `ninja -C build
// hallowmark-web`): node bench/web_memory.mjs [--seasons N]; HM_WEB_BIN names another binary.
import { readFileSync, readdirSync, statSync } from 'node:fs';
import { join } from 'node:path';

import { startServer } from '../e2e/support/server.mjs';

const seasonsArg = process.argv.indexOf('--seasons');
const seasons = seasonsArg > 0 ? Number(process.argv[seasonsArg + 1]) : 20;

// The process's memory in MB: resident, its high-water mark, and the anonymous part.
function memory(pid) {
  const status = readFileSync(`/proc/${pid}/status`, 'utf8');
  const kb = (key) => Number(status.match(new RegExp(`^${key}:\\s+(\\d+)`, 'm'))?.[1] ?? NaN);
  return { rss: kb('VmRSS') / 1024, hwm: kb('VmHWM') / 1024, anon: kb('RssAnon') / 1024 };
}

// Sampled once the process has settled: a long command gives its free pages back after its
// reply has gone, which takes up to a second or so on a loaded machine, so a sample taken at
// once may catch them still held. Samples every 250 ms until the last five lie within 1 MB
// of each other (at most 8 s) and gives their median.
async function settled(pid) {
  const samples = [];
  const deadline = Date.now() + 8000;
  await new Promise((resolve) => setTimeout(resolve, 300));
  for (;;) {
    samples.push(memory(pid));
    const last = samples.slice(-5);
    const rss = last.map((m) => m.rss);
    if ((last.length === 5 && Math.max(...rss) - Math.min(...rss) <= 1) || Date.now() > deadline) {
      const byRss = [...last].sort((a, b) => a.rss - b.rss);
      return byRss[Math.floor(byRss.length / 2)];
    }
    await new Promise((resolve) => setTimeout(resolve, 250));
  }
}

function fileMB(folder, suffix) {
  let bytes = 0;
  for (const name of readdirSync(folder)) if (name.endsWith(suffix)) bytes += statSync(join(folder, name)).size;
  return bytes / 1e6;
}

// Eight programs in two conferences.
function smallUniverse() {
  const programs = Array.from({ length: 8 }, (_, i) => ({
    conference: i % 2 === 0 ? 'EAST' : 'WEST', school: `School ${i + 1}`, nickname: 'Owls', city: 'Ames',
    state: 'IA', lat: 40 + i, lon: -90 - i, prestige: 10 * i + 5, primary: '#112233', secondary: '#445566',
  }));
  return {
    name: 'Small League',
    conferences: [{ abbrev: 'EAST', name: 'East Conference' }, { abbrev: 'WEST', name: 'West Conference' }],
    programs,
  };
}

// The phase the game stands in, played as a user plays it, then advanced.
async function playPhase(call, state) {
  const phase = state.phase;
  const program = { programId: state.user_program_id };
  if (phase === 'preseason') {
    await call('season_preview');
    const training = await call('training');
    const players = (await call('roster', program)).players;
    for (let pick = training.used; pick < training.max && pick < players.length; pick++) {
      await call('train', { playerId: players[pick].id, rating: 0 });
    }
  } else if (phase === 'regular_season' || phase === 'postseason') {
    for (let guard = 0; guard < 4 && !state.can_advance; guard++) state = await call('sim', { scope: 'phase' });
  } else if (phase === 'postseason_wrap') {
    await call('season_review');
    const evaluation = await call('evaluation');
    if (evaluation.fired && evaluation.moved_to === null) {
      if (!evaluation.offers.length) throw new Error('fired without an offer');
      await call('accept_offer', { programId: evaluation.offers[0].program_id });
    }
  } else if (phase === 'program_investment') {
    const budget = await call('budget');
    const share = Math.floor(budget.reserves / 4000) * 1000;
    await call('set_allocation', { development: share, recruiting: share });
  } else if (phase === 'roster_attrition') {
    await call('position_board');
  } else if (phase === 'recruiting') {
    for (let guard = 0; ; guard++) {
      if (guard >= 8) throw new Error('recruiting never reached signing day\'s end');
      const week = state.recruiting_week;
      if (week >= 1 && week <= 4) {
        await call('auto_recruit_week');
        state = await call('end_recruiting_week');
      } else if (week === 5) {
        state = await call('finish_signing');
      } else {
        break;
      }
    }
  } else if (phase === 'class_rankings') {
    await call('class_rankings');
  } else if (phase === 'development') {
    await call('development_report', program);
  }
  return call('advance');
}

const server = await startServer();
const call = (name, args) => server.call(name, args);
const saves = join(server.appDir, 'saves');
const rows = [];
const line = (label, m, extra = '') =>
  console.log(`${label.padEnd(14)} ${m.rss.toFixed(1).padStart(8)} ${m.hwm.toFixed(1).padStart(8)} ` +
              `${m.anon.toFixed(1).padStart(8)}${extra}`);
try {
  console.log(`hallowmark-web ${server.pid}: ${seasons} seasons of the default universe`);
  console.log('after              rss_MB   hwm_MB  anon_MB  season_s  save_MB');
  line('start', memory(server.pid));
  await call('create_save', { name: 'Decades', universe: null, rules: null });
  let state = await call('choose_program', {
    programId: 1, firstName: 'Pat', lastName: 'Doe', recruiting: 34, scouting: 33, development: 33,
  });
  line('new save', memory(server.pid));
  for (let season = 1; season <= seasons; season++) {
    const start = Date.now();
    for (let phase = 0; phase < 9; phase++) state = await playPhase(call, state);
    const m = await settled(server.pid);
    rows.push(m);
    line(`season ${season}`, m, `${((Date.now() - start) / 1000).toFixed(1).padStart(10)} ` +
         `${fileMB(saves, '.sqlite').toFixed(1).padStart(8)}`);
  }
  await call('close_save');
  line('closed', await settled(server.pid));
  const decades = (await call('list_saves'))[0].id;
  await call('open_save', { id: decades });
  line('reopened', await settled(server.pid));
  await call('leaders', { span: { kind: 'career' }, scope: { kind: 'national' } });
  line('one board', await settled(server.pid));
  // What the history kept for the big save holds: replaced by a small save's.
  await call('close_save');
  await call('create_save', { name: 'Small', universe: smallUniverse(), rules: { field: 8 } });
  await call('choose_program', {
    programId: 1, firstName: 'Pat', lastName: 'Doe', recruiting: 34, scouting: 33, development: 33,
  });
  await call('leaders', { span: { kind: 'career' }, scope: { kind: 'national' } });
  await call('rushmore_candidates');
  // A long command after them, so the freed pages go back to the system.
  await call('create_save', { name: 'Small two', universe: smallUniverse(), rules: { field: 8 } });
  line('small save', await settled(server.pid));
} finally {
  await server.stop();
}

if (rows.length >= 5) {
  const last = rows[rows.length - 1];
  console.log('\ngoal                              now     goal');
  console.log(`rss after season ${rows.length}, MB      ${last.rss.toFixed(1).padStart(8)}    < 150`);
  console.log(`rss season ${rows.length} / season 5    ${(last.rss / rows[4].rss).toFixed(3).padStart(8)}   <= 1.2`);
}
