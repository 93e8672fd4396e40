#!/usr/bin/env node
// The check of an open save's file under load, through hallowmark-web, on the twenty-season
// save simmed to week 6 (written by twenty_season_save and simmed by commands as
// first_board.mjs does, kept in /tmp/hm-save-check-load, HM_BENCH_DATA, until --fresh, with a
// copy whose one leaf page of batting_lines is overwritten): when the damage is known after
// the open (quiet, and with four clients looping game_state), the days Sim Day commits into
// the damaged save right after Continue (the same two ways), the log 5 s and 20 s after a big write under the
// four clients, the first career board after the log is folded, the first write right after
// the open, and close_save right after it; medians of 3 (HM_BENCH_RUNS), the short rows of 5.
// Usage: node bench/save_check_load.mjs [--cores 2,3] [--busy] [--rows 1,6] [--fresh]
// (--cores runs the server under taskset, --busy keeps those cores busy with one spinning
// process each). HM_WEB_BIN names the binary, HM_SAVE_TOOL the save writer (by default the
// one beside the binary's build).
import { execFileSync, spawn } from 'node:child_process';
import { randomBytes } from 'node:crypto';
import {
  closeSync, copyFileSync, existsSync, mkdirSync, openSync, readdirSync, readSync, renameSync, rmSync, statSync,
  writeSync,
} from 'node:fs';
import http from 'node:http';
import { loadavg, userInfo } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { createInterface } from 'node:readline';

const root = resolve(new URL('..', import.meta.url).pathname);
const webBin = resolve(process.env.HM_WEB_BIN ?? join(root, 'build/shell/hallowmark-web'));
const besideBin = join(dirname(webBin), '..', 'twenty_season_save');
const tool = process.env.HM_SAVE_TOOL ?? (existsSync(besideBin) ? besideBin : join(root, 'build/twenty_season_save'));
const dataHome = process.env.HM_BENCH_DATA ?? '/tmp/hm-save-check-load';
const runs = Number(process.env.HM_BENCH_RUNS ?? 3);
const shortRuns = Math.max(runs, 5);
const savesDir = join(dataHome, 'com.hallowmark.baseball', 'saves');
const saveId = 'twenty-seasons';
const saveFile = join(savesDir, `${saveId}.sqlite`);
const walFile = `${saveFile}-wal`;
// Not ".sqlite" files, so never listed.
const baseFile = join(dataHome, 'twenty-seasons.mid-season');
const damagedFile = join(dataHome, 'twenty-seasons.damaged');

const argv = process.argv.slice(2);
const option = (name) => {
  const at = argv.indexOf(name);
  return at >= 0 ? argv[at + 1] : undefined;
};
const cores = option('--cores');
const busy = argv.includes('--busy');
const rowsWanted = new Set((option('--rows') ?? '1,2,3,4,5,6').split(',').map(Number));
if (busy && !cores) throw new Error('--busy needs --cores');

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const sleep = (ms) => new Promise((ok) => setTimeout(ok, ms));
const walBytes = () => (existsSync(walFile) ? statSync(walFile).size : 0);
const isDamage = (body) => JSON.stringify(body).includes('save file is damaged');
const mb = (bytes) => `${(bytes / 1e6).toFixed(1)} MB`;

// ---- the server -----------------------------------------------------------

const children = new Set();
function endChildren() {
  for (const child of children) if (child.exitCode === null) child.kill('SIGKILL');
}
process.on('exit', endChildren);
for (const signal of ['SIGINT', 'SIGTERM']) process.on(signal, () => process.exit(130));

// Spawns the binary, under taskset when pinned; resolves a client of its token.
async function startServer() {
  const [command, args] = cores ? ['taskset', ['-c', cores, webBin, '--port', '0']] : [webBin, ['--port', '0']];
  const child = spawn(command, args, {
    env: { ...process.env, XDG_DATA_HOME: dataHome, HM_TEST_COMMANDS: '1' },
    stdio: ['ignore', 'pipe', 'inherit'],
  });
  children.add(child);
  const lines = createInterface({ input: child.stdout });
  const address = await new Promise((ok, fail) => {
    const timer = setTimeout(() => fail(new Error('hallowmark-web printed no address')), 20000);
    lines.once('line', (line) => { clearTimeout(timer); ok(line.trim()); });
    child.once('exit', (code) => fail(new Error(`hallowmark-web exited with ${code}`)));
  });
  const url = new URL(address);
  const token = url.searchParams.get('token');
  return {
    // One kept-alive connection per agent: a looping client keeps its own.
    agent: () => new http.Agent({ keepAlive: true, maxSockets: 1 }),
    // Resolves {status, body, ms}; the body of a failure is its error.
    invoke(name, args = {}, agent = undefined) {
      const payload = JSON.stringify(args);
      const start = performance.now();
      return new Promise((ok, fail) => {
        const req = http.request({
          host: url.hostname, port: url.port, path: `/invoke/${name}`, method: 'POST', agent,
          headers: { 'X-Hallowmark-Token': token, 'Content-Type': 'application/json',
            'Content-Length': Buffer.byteLength(payload) },
        }, (res) => {
          const chunks = [];
          res.on('data', (c) => chunks.push(c));
          res.on('end', () => {
            const text = Buffer.concat(chunks).toString();
            let body = text;
            try { body = JSON.parse(text); } catch { /* kept as text */ }
            ok({ status: res.statusCode, body, ms: performance.now() - start });
          });
        });
        req.on('error', fail);
        req.end(payload);
      });
    },
    async call(name, args = {}) {
      const reply = await this.invoke(name, args);
      if (reply.status !== 200) throw new Error(`${name}: ${reply.status} ${JSON.stringify(reply.body)}`);
      return reply.body;
    },
    async stop() {
      if (child.exitCode === null) {
        const done = new Promise((ok) => child.once('exit', ok));
        child.kill('SIGTERM');
        await done;
      }
      children.delete(child);
    },
  };
}

// Four clients looping game_state, each on its own kept-alive connection, until stopped;
// resolves the replies answered and whether one said the save is damaged.
function loopReads(server, clients = 4) {
  let going = true;
  let answered = 0;
  let damaged = false;
  const loops = Array.from({ length: clients }, async () => {
    const agent = server.agent();
    while (going) {
      const reply = await server.invoke('game_state', {}, agent).catch(() => null);
      if (!reply) break;
      answered++;
      if (reply.status !== 200 && isDamage(reply.body)) damaged = true;
    }
    agent.destroy();
  });
  return {
    get damaged() { return damaged; },
    async stop() { going = false; await Promise.all(loops); return answered; },
  };
}

// ---- the saves --------------------------------------------------------------

// The save, its log, its mark and the mark's working files (the old fixed name and the
// random ones, <id>.sqlite-mark-XXXXXX).
function clearSave() {
  for (const suffix of ['', '-wal', '-shm', '-damaged', '-damaged-new']) rmSync(saveFile + suffix, { force: true });
  if (!existsSync(savesDir)) return;
  for (const name of readdirSync(savesDir)) {
    if (name.startsWith(`${saveId}.sqlite-mark-`)) rmSync(join(savesDir, name), { force: true });
  }
}

function restore(from) {
  clearSave();
  copyFileSync(from, saveFile);
}

const sql = (file, query) => execFileSync('sqlite3', ['-readonly', file, query], { encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'] }).trim();

// Overwrites a leaf page of batting_lines a third of the way along its b-tree (old seasons,
// which a day's sim neither reads nor writes) with garbage, one that the quick check names.
function damage(from, to) {
  const part = `${to}.part`;
  copyFileSync(from, part);
  const pageSize = Number(sql(part, 'PRAGMA page_size'));
  const leaves = sql(part, "SELECT pageno FROM dbstat WHERE name = 'batting_lines' AND pagetype = 'leaf' ORDER BY path")
    .split('\n').map(Number);
  if (leaves.length < 10) throw new Error(`batting_lines has only ${leaves.length} leaf pages`);
  const page = leaves[Math.floor(leaves.length / 3)];
  const fd = openSync(part, 'r+');
  const old = Buffer.alloc(pageSize);
  readSync(fd, old, 0, pageSize, (page - 1) * pageSize);
  writeSync(fd, randomBytes(pageSize), 0, pageSize, (page - 1) * pageSize);
  closeSync(fd);
  // sqlite3 reports the damage and exits with SQLite's corruption code.
  let check;
  try { check = sql(part, 'PRAGMA quick_check'); } catch (error) { check = String(error.stdout); }
  if (!new RegExp(`page ${page}\\b`, 'i').test(check)) throw new Error(`quick_check does not name page ${page}: ${check}`);
  renameSync(part, to);
  console.error(`batting_lines leaf page ${page} of ${leaves.length} overwritten`);
}

async function prepare() {
  const fresh = argv.includes('--fresh');
  mkdirSync(savesDir, { recursive: true });
  if (!existsSync(baseFile) || fresh) {
    clearSave();
    console.error('writing the twenty-season save…');
    execFileSync(tool, [saveFile], { stdio: 'inherit' });
    const server = await startServer();
    try {
      await server.call('open_save', { id: saveId });
      await server.call('advance');
      await server.call('sim', { scope: { to_week: 6 } });
      await server.call('close_save');
    } finally {
      await server.stop();
    }
    copyFileSync(saveFile, `${baseFile}.part`);
    renameSync(`${baseFile}.part`, baseFile);
  }
  if (!existsSync(damagedFile) || fresh) damage(baseFile, damagedFile);
}

// A fresh copy of `from` and a server of its own for one run.
async function withRun(from, body) {
  restore(from);
  const server = await startServer();
  try {
    return await body(server);
  } finally {
    await server.stop();
  }
}

// ---- the rows ---------------------------------------------------------------

const table = [];
const row = (label, value, note = '') => {
  table.push([label, value, note]);
  console.error(`  ${label}: ${value} ${note}`);
};
const msCell = (xs) => `${median(xs).toFixed(0)} ms`;
const secCell = (xs, cap) => {
  const m = median(xs);
  return m > cap ? `>${cap / 1000} s` : `${(m / 1000).toFixed(2)} s`;
};

// Milliseconds from open_save sent to the save known damaged (list_saves shows it, or a
// reply says so); Infinity past the cap.
async function damageKnown(server, withLoops, cap = 40000) {
  const start = performance.now();
  const open = await server.invoke('open_save', { id: saveId });
  if (open.status !== 200) return { ms: isDamage(open.body) ? open.ms : Infinity, reads: 0 };
  const loops = withLoops ? loopReads(server) : null;
  let ms = Infinity;
  while (performance.now() - start < cap) {
    const list = await server.invoke('list_saves');
    const entry = Array.isArray(list.body) ? list.body.find((s) => s.id === saveId) : null;
    if (entry?.damaged || loops?.damaged) { ms = performance.now() - start; break; }
    await sleep(50);
  }
  const reads = loops ? await loops.stop() : 0;
  return { ms, reads };
}

async function rowDamageKnown() {
  for (const withLoops of [false, true]) {
    const times = [];
    const reads = [];
    for (let i = 0; i < runs; i++) {
      const r = await withRun(damagedFile, (server) => damageKnown(server, withLoops));
      times.push(r.ms);
      reads.push(r.reads);
    }
    row(`damage known after open, ${withLoops ? 'four clients looping game_state' : 'quiet'}`,
      secCell(times.map((t) => (t === Infinity ? 1e9 : t)), 40000),
      `runs ${times.map((t) => (t === Infinity ? '>40' : (t / 1000).toFixed(2))).join(', ')} s`
        + (withLoops ? `; reads answered ${reads.join(', ')}` : ''));
  }
}

// Sim Day right after Continue, each followed by the first screen's five reads, until a reply
// says the save is damaged (the screen the page then shows takes the game away) or 30 days.
async function rowDamagedDays() {
  for (const withLoops of [false, true]) {
    const days = [];
    const logs = [];
    for (let i = 0; i < runs; i++) {
      const r = await withRun(damagedFile, async (server) => {
        const open = await server.invoke('open_save', { id: saveId });
        if (open.status !== 200) return { days: 0, wal: walBytes(), why: 'open refused' };
        const loops = withLoops ? loopReads(server) : null;
        try {
          const program = open.body.user_program_id;
          let committed = 0;
          for (; committed < 30;) {
            const sim = await server.invoke('sim', { scope: 'day' });
            if (sim.status !== 200) {
              return { days: committed, wal: walBytes(), why: isDamage(sim.body) ? 'sim refused' : `sim ${sim.status} ${JSON.stringify(sim.body)}` };
            }
            committed++;
            const names = ['game_state', 'standings', 'schedule', 'home_week', 'roster'];
            const reads = await Promise.all(names.map((name, at) => server.invoke(name, at < 2 ? {} : { programId: program })));
            const refused = names.filter((_, at) => reads[at].status !== 200 && isDamage(reads[at].body));
            if (refused.length) return { days: committed, wal: walBytes(), why: `${refused.join(', ')} refused` };
          }
          return { days: committed, wal: walBytes(), why: 'cap' };
        } finally {
          await loops?.stop();
        }
      });
      days.push(r.days);
      logs.push(r.wal);
      console.error(`    run ${i + 1}: ${r.days} days (${r.why}), log ${mb(r.wal)}`);
    }
    row(`days committed into a damaged save by Sim Day after Continue, ${withLoops ? 'four clients looping game_state' : 'quiet'}`,
      `${median(days)}${median(days) >= 30 ? '+ (cap 30)' : ''}`, `runs ${days.join(', ')}; log ${logs.map(mb).join(', ')}`);
  }
}

// The log 5 s and 20 s after the rest of the regular season simmed at once (a log of about
// 12 MB at its peak), with four clients looping game_state.
async function rowLogAfterWrite() {
  const at5 = [];
  const at20 = [];
  const peaks = [];
  for (let i = 0; i < runs; i++) {
    await withRun(baseFile, async (server) => {
      await server.call('open_save', { id: saveId });
      const loops = loopReads(server);
      let peak = 0;
      const watch = setInterval(() => { peak = Math.max(peak, walBytes()); }, 20);
      await server.call('sim', { scope: 'phase' });
      const done = performance.now();
      clearInterval(watch);
      peaks.push(Math.max(peak, walBytes()));
      await sleep(5000 - (performance.now() - done));
      at5.push(walBytes());
      await sleep(20000 - (performance.now() - done));
      at20.push(walBytes());
      await loops.stop();
      await server.call('close_save');
    });
  }
  row('log 5 s after a sim to the end of the regular season, four clients looping', mb(median(at5)),
    `runs ${at5.map(mb).join(', ')}; peak ${peaks.map(mb).join(', ')}`);
  row('log 20 s after it', mb(median(at20)), `runs ${at20.map(mb).join(', ')}`);
}

// A reader of another process holding one snapshot of the save until let go, as a looping
// client's read that spans a commit does; resolves once its snapshot is taken.
async function holdRead() {
  const reader = spawn('sqlite3', ['-readonly', saveFile], { stdio: ['pipe', 'pipe', 'inherit'] });
  children.add(reader);
  const lines = createInterface({ input: reader.stdout });
  const taken = new Promise((ok, fail) => {
    lines.once('line', ok);
    reader.once('exit', (code) => fail(new Error(`sqlite3 exited with ${code}`)));
  });
  reader.stdin.write('BEGIN;\nSELECT count(*) FROM game;\n');
  await taken;
  return async () => {
    const done = new Promise((ok) => reader.once('exit', ok));
    reader.stdin.end('COMMIT;\n.quit\n');
    await done;
    children.delete(reader);
  };
}

// Open, then a sim to the end of the regular season while four clients loop game_state and
// a reader holds the log through the write, so that the write's own checkpoint leaves the log
// (about 12 MB) for another connection to fold once the reader lets go. A career leaders
// board is read before it lets go, so that what the sim changed is read before the fold; then
// the fold seen (the log at most 16 KB, waited for up to 20 s after the reader let go), the
// loops stopped, and the first career leaders board after the fold.
async function rowBoardAfterFold() {
  const board = { span: { kind: 'career' }, scope: { kind: 'national' } };
  const times = [];
  const waits = [];
  const left = [];
  for (let i = 0; i < shortRuns; i++) {
    await withRun(baseFile, async (server) => {
      await server.call('open_save', { id: saveId });
      const loops = loopReads(server);
      const letGo = await holdRead();
      await server.call('sim', { scope: 'phase' });
      left.push(walBytes());
      await server.call('leaders', board);
      await letGo();
      const start = performance.now();
      while (walBytes() > 16384 && performance.now() - start < 20000) await sleep(20);
      waits.push(walBytes() > 16384 ? Infinity : performance.now() - start);
      await loops.stop();
      const after = await server.invoke('leaders', board);
      if (after.status !== 200) throw new Error(`leaders: ${after.status} ${JSON.stringify(after.body)}`);
      times.push(after.ms);
      await server.call('close_save');
    });
  }
  row('first career leaders board after the fold', msCell(times),
    `runs ${times.map((t) => t.toFixed(0)).join(', ')} ms; log at the sim's reply ${left.map(mb).join(', ')}; `
      + `fold seen after ${waits.map((w) => (w === Infinity ? '>20 s' : `${w.toFixed(0)} ms`)).join(', ')}`);
}

async function rowFirstWrite() {
  for (const idle of [0, 3000]) {
    const times = [];
    for (let i = 0; i < shortRuns; i++) {
      await withRun(baseFile, async (server) => {
        await server.call('open_save', { id: saveId });
        await sleep(idle);
        const sim = await server.invoke('sim', { scope: 'day' });
        if (sim.status !== 200) throw new Error(`sim: ${sim.status} ${JSON.stringify(sim.body)}`);
        times.push(sim.ms);
        await server.call('close_save');
      });
    }
    row(`first sim day on a healthy save, ${idle ? '3 s after' : 'at once after'} open`, msCell(times),
      `runs ${times.map((t) => t.toFixed(0)).join(', ')} ms`);
  }
}

async function rowCloseAfterOpen() {
  const times = [];
  for (let i = 0; i < shortRuns; i++) {
    await withRun(baseFile, async (server) => {
      await server.call('open_save', { id: saveId });
      const close = await server.invoke('close_save');
      if (close.status !== 200) throw new Error(`close_save: ${close.status} ${JSON.stringify(close.body)}`);
      times.push(close.ms);
    });
  }
  row('close_save at once after open_save, healthy save', msCell(times), `runs ${times.map((t) => t.toFixed(0)).join(', ')} ms`);
}

// ---- the run ------------------------------------------------------------------

await prepare();

// One spinning process per core of the server, at the same priority, for --busy.
if (busy) {
  for (const core of cores.split(',')) {
    const spinner = spawn('taskset', ['-c', core, process.execPath, '-e', 'for(;;);'], { stdio: 'ignore' });
    children.add(spinner);
  }
}

const load = () => loadavg().map((x) => x.toFixed(2)).join(' ');
const header = `save check under load: ${webBin}, cores ${cores ?? 'all'}${busy ? ' (kept busy)' : ''}, `
  + `user ${userInfo().username}, medians of ${runs} (short rows ${shortRuns})`;
console.error(header);
const loadBefore = load();
try {
  if (rowsWanted.has(1)) await rowDamageKnown();
  if (rowsWanted.has(2)) await rowDamagedDays();
  if (rowsWanted.has(3)) await rowLogAfterWrite();
  if (rowsWanted.has(4)) await rowBoardAfterFold();
  if (rowsWanted.has(5)) await rowFirstWrite();
  if (rowsWanted.has(6)) await rowCloseAfterOpen();
} finally {
  endChildren();
  clearSave();
}
console.log(header);
console.log(`load average at the start ${loadBefore}, at the end ${load()}`);
for (const [label, value, note] of table) console.log(`  ${label.padEnd(76)} ${String(value).padStart(10)}   ${note}`);
