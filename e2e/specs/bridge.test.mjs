// The bridge's own limits: the token and the size of a call are checked before any of the
// body is read, and idle connections do not hold up calls.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { connect } from 'node:net';

import { startServer } from '../support/server.mjs';

let server;
before(async () => { server = await startServer(); });
after(async () => { await server?.stop(); });

// Sends the head of a POST whose body never follows; resolves the status line the bridge
// answers with, or null when it waits for the body instead.
function headOnly(headers, waitMs = 3000) {
  const { hostname, port } = new URL(server.base);
  return new Promise((resolve, reject) => {
    const socket = connect(Number(port), hostname);
    let text = '';
    const timer = setTimeout(() => { socket.destroy(); resolve(null); }, waitMs);
    socket.on('error', reject);
    socket.on('data', (chunk) => {
      text += chunk;
      const end = text.indexOf('\r\n');
      if (end >= 0) { clearTimeout(timer); socket.destroy(); resolve(text.slice(0, end)); }
    });
    const lines = ['POST /invoke/app_info HTTP/1.1', `Host: ${hostname}`, ...headers];
    socket.write(lines.join('\r\n') + '\r\n\r\n');
  });
}

test('a call without the token is refused before its body arrives', async () => {
  assert.match(await headOnly(['Content-Length: 1073741824']), /^HTTP\/1\.1 403/);
});

test('a call past the size cap is refused with 413 before its body arrives', async () => {
  const token = `X-Hallowmark-Token: ${server.token}`;
  assert.match(await headOnly([token, 'Content-Length: 1073741824']), /^HTTP\/1\.1 413/);
  assert.match(await headOnly([token, 'Content-Length: 99999999999999999999999']), /^HTTP\/1\.1 413/);
  // A large import still fits.
  const text = 'x'.repeat(12 << 20);
  const big = await server.invoke('log_error', { message: text.slice(0, 10) , padding: text });
  assert.equal(big.status, 200);
});

test('idle connections leave calls answering at once', async () => {
  const { hostname, port } = new URL(server.base);
  const idle = await Promise.all(Array.from({ length: 64 }, () => new Promise((ok, fail) => {
    const socket = connect(Number(port), hostname, () => ok(socket));
    socket.on('error', fail);
  })));
  try {
    // Let the bridge take every one of them before the call.
    await new Promise((ok) => setTimeout(ok, 200));
    const started = Date.now();
    assert.equal((await server.invoke('app_info')).status, 200);
    const took = Date.now() - started;
    assert.ok(took < 1500, `the call took ${took} ms`);
  } finally {
    for (const socket of idle) socket.destroy();
  }
});
