// The bridge's own limits: the host, the token and the size of a call are checked before
// any of the body is read, a refused body is never read, and idle connections do not hold
// up calls.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { request } from 'node:http';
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
    const lines = ['POST /invoke/app_info HTTP/1.1', `Host: ${hostname}:${port}`, ...headers];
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

// One request with the Host header as given (none when null); resolves the status.
function withHost(host, method, path) {
  const { hostname, port } = new URL(server.base);
  return new Promise((resolve, reject) => {
    const headers = { 'X-Hallowmark-Token': server.token };
    if (host !== null) headers.Host = host;
    const req = request({ hostname, port, method, path, headers, setHost: false }, (res) => {
      res.resume();
      res.on('end', () => resolve(res.statusCode));
    });
    req.on('error', reject);
    req.end(method === 'POST' ? '{}' : undefined);
  });
}

test('only the loopback names of the bridge\'s own port are served', async () => {
  const { port } = new URL(server.base);
  const cases = [
    [`127.0.0.1:${port}`, 200], [`localhost:${port}`, 200], [`LocalHost:${port}`, 200],
    ['127.0.0.1', 403], ['localhost', 403], [`127.0.0.1:${Number(port) + 1}`, 403],
    [`evil.example:${port}`, 403], [`127.0.0.1.evil.example:${port}`, 403], ['', 403], [null, 403],
  ];
  for (const [host, status] of cases) {
    assert.equal(await withHost(host, 'POST', '/invoke/app_info'), status, `POST with Host ${host}`);
    assert.equal(await withHost(host, 'GET', '/'), status, `GET with Host ${host}`);
  }
});

// The bridge's peak resident memory in MB, from the kernel's high-water mark.
function peakMemoryMb(pid) {
  const status = readFileSync(`/proc/${pid}/status`, 'utf8');
  return Number(/^VmHWM:\s+(\d+) kB/m.exec(status)[1]) / 1024;
}

// Sends a request head, then up to `total` bytes of body in 1 MiB pieces (each framed by
// `frame`) while the bridge takes them; resolves what the bridge answered once it closed
// the connection or the body ran out.
function pushBody(target, head, total, frame = (piece) => piece) {
  const { hostname, port } = new URL(target.base);
  return new Promise((resolve) => {
    const socket = connect(Number(port), hostname);
    let answer = '';
    let sent = 0;
    const piece = frame(Buffer.alloc(1 << 20, 'x'));
    const finish = () => { socket.destroy(); resolve({ answer, sent }); };
    socket.on('data', (chunk) => { answer += chunk; });
    socket.on('error', finish);
    socket.on('close', finish);
    const pump = () => {
      while (sent < total) {
        sent += 1 << 20;
        if (!socket.write(piece)) { socket.once('drain', pump); return; }
      }
      setTimeout(finish, 1000);
    };
    socket.write([...head, `Host: ${hostname}:${port}`].join('\r\n') + '\r\n\r\n', pump);
  });
}

test('a call refused for its token closes the connection and reads none of its body', async () => {
  const lean = await startServer();
  try {
    const total = 300 << 20;
    const { answer, sent } = await pushBody(lean, ['POST /invoke/app_info HTTP/1.1', `Content-Length: ${total}`], total);
    assert.match(answer, /^HTTP\/1\.1 403/);
    assert.ok(sent < total, 'the bridge took the whole body');
    const peak = peakMemoryMb(lean.pid);
    assert.ok(peak < 200, `the bridge peaked at ${peak.toFixed(0)} MB`);
    assert.equal((await lean.invoke('app_info')).status, 200);
  } finally {
    await lean.stop();
  }
});

test('a chunked body is cut off at the cap as it arrives', async () => {
  const lean = await startServer();
  try {
    const head = ['POST /invoke/app_info HTTP/1.1', `X-Hallowmark-Token: ${lean.token}`, 'Transfer-Encoding: chunked'];
    const frame = (piece) => Buffer.concat([Buffer.from(`${piece.length.toString(16)}\r\n`), piece, Buffer.from('\r\n')]);
    const total = 300 << 20;
    const { answer, sent } = await pushBody(lean, head, total, frame);
    assert.match(answer, /^HTTP\/1\.1 413/);
    assert.ok(sent < total, 'the bridge took the whole body');
    const peak = peakMemoryMb(lean.pid);
    assert.ok(peak < 200, `the bridge peaked at ${peak.toFixed(0)} MB`);
    assert.equal((await lean.invoke('app_info')).status, 200);
  } finally {
    await lean.stop();
  }
});

// Over the bridge as in the window: a save or universe that is not there, or whose id
// cannot name a file, is answered as missing, and no answer names a path.
test('missing saves and universes are answered as missing, naming no path', async () => {
  const noSave = "that save isn't in the saves folder";
  const long = 'a'.repeat(100_000);
  const cases = [
    ['delete_save', { id: 'nosuch' }, noSave],
    ['delete_save', { id: long }, noSave],
    ['open_save', { id: 'nosuch' }, noSave],
    ['open_save', { id: '/etc/passwd' }, noSave],
    ['open_save', { id: '../../x' }, noSave],
    ['open_save', { id: '' }, noSave],
    ['open_save', { id: long }, noSave],
    ['delete_universe', { id: long }, "that universe isn't in the library"],
  ];
  for (const [name, args, text] of cases) {
    const answer = await server.invoke(name, args);
    assert.equal(answer.status, 400, `${name} ${args.id.slice(0, 20)}`);
    assert.equal(answer.body, text, `${name} ${args.id.slice(0, 20)}`);
  }
});
