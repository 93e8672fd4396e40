import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync, readFileSync, readdirSync } from 'node:fs';
import { join } from 'node:path';

import { startServer } from '../support/server.mjs';
import { launch, openPage } from '../support/browser.mjs';

let server;
let browser;
before(async () => { server = await startServer(); browser = await launch(); });
after(async () => { await browser?.close(); await server?.stop(); });

test('the page loads through the bridge and shows the version', async () => {
  const { page, errors } = await openPage(browser, server.address);
  await page.getByTestId('app-version').filter({ hasText: 'v0.5.1' }).waitFor();
  assert.equal(await page.title(), 'Hallowmark: College Baseball');
  await page.screenshot({ path: join(import.meta.dirname, '../out/frame.png') });
  assert.deepEqual(errors, []);
  await page.close();
});

test('commands answer with replies and exact error texts', async () => {
  assert.deepEqual(await server.invoke('app_info'), { status: 200, body: { version: '0.5.1', steam: false } });
  assert.deepEqual(await server.invoke('nope'), { status: 400, body: 'Command nope not found' });
  assert.deepEqual(await server.invoke('log_error', {}), {
    status: 400,
    body: 'invalid args `message` for command `log_error`: command log_error missing required key message',
  });
  assert.deepEqual(await server.invoke('log_error', { message: 'x' }), { status: 200, body: null });
  const log = readFileSync(join(server.appDir, 'logs/app.log'), 'utf8');
  assert.match(log, /^\[\d{4}-\d\d-\d\d \d\d:\d\d:\d\d UTC\] ui: x\n$/);
});

test('a request without the right token is refused', async () => {
  assert.equal((await server.invoke('app_info', {}, {})).status, 403);
  assert.equal((await server.invoke('app_info', {}, { 'X-Hallowmark-Token': 'wrong' })).status, 403);
});

test('an internal error leaves a crash report and the next command works', async () => {
  assert.deepEqual(await server.invoke('test_panic'), {
    status: 400, body: 'internal error: a crash report was written',
  });
  const logs = join(server.appDir, 'logs');
  const reports = readdirSync(logs).filter((n) => /^crash-\d+(-\d+)?\.txt$/.test(n));
  assert.equal(reports.length, 1);
  const text = readFileSync(join(logs, reports[0]), 'utf8');
  assert.match(text, /^Panic: test panic$/m);
  assert.match(text, /^Thread: worker\nAt: .+:\d+\n\n/m);
  const last = await server.invoke('last_crash');
  assert.equal(last.body.report, text);
  assert.equal((await server.invoke('dismiss_crash')).body, null);
  assert.equal((await server.invoke('last_crash')).body, null);
  assert.equal((await server.invoke('app_info')).status, 200);
  assert.ok(existsSync(join(logs, 'acknowledged')));
});

test('a slow command leaves other commands answering at once', async () => {
  const slow = server.invoke('test_sleep', { ms: 3000 });
  const started = Date.now();
  assert.equal((await server.invoke('app_info')).status, 200);
  assert.ok(Date.now() - started < 1000, 'app_info waited for the slow command');
  await slow;
});

test('command replies come back uncompressed, whatever the client accepts', async () => {
  const res = await fetch(`${server.base}/invoke/app_info`, {
    method: 'POST',
    headers: { 'X-Hallowmark-Token': server.token, 'Accept-Encoding': 'br, gzip' },
    body: '{}',
  });
  assert.equal(res.status, 200);
  assert.equal(res.headers.get('content-encoding'), null);
  assert.equal((await res.json()).version, '0.5.1');
});
