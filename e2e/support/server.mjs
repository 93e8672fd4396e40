// Starts hallowmark-web on a free loopback port with a fresh data folder, for one test file.
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { createInterface } from 'node:readline';

const root = resolve(new URL('../..', import.meta.url).pathname);
export const webBinary = process.env.HM_WEB_BIN ?? join(root, 'build/shell/hallowmark-web');

export async function startServer({ dataHome } = {}) {
  const home = dataHome ?? mkdtempSync(join(tmpdir(), 'hm-e2e-'));
  const child = spawn(webBinary, ['--port', '0'], {
    env: { ...process.env, XDG_DATA_HOME: home, HM_TEST_COMMANDS: '1' },
    stdio: ['ignore', 'pipe', 'inherit'],
  });
  const lines = createInterface({ input: child.stdout });
  const address = await new Promise((ok, fail) => {
    const timer = setTimeout(() => fail(new Error('hallowmark-web printed no address')), 20000);
    lines.once('line', (line) => { clearTimeout(timer); ok(line.trim()); });
    child.once('exit', (code) => fail(new Error(`hallowmark-web exited with ${code}`)));
  });
  const url = new URL(address);
  const token = url.searchParams.get('token');
  const base = `${url.protocol}//${url.host}`;
  return {
    address, base, token, pid: child.pid, dataHome: home, appDir: join(home, 'com.hallowmark.baseball'),
    // Calls a command the way the page does; resolves {status, body}.
    async invoke(name, args = {}, headers = { 'X-Hallowmark-Token': token }) {
      const res = await fetch(`${base}/invoke/${name}`, {
        method: 'POST', headers, body: JSON.stringify(args),
      });
      return { status: res.status, body: await res.json() };
    },
    // The same for a call that must succeed: resolves its reply, or throws with the error.
    async call(name, args = {}) {
      const { status, body } = await this.invoke(name, args);
      if (status !== 200) throw new Error(`${name}: ${status} ${JSON.stringify(body)}`);
      return body;
    },
    async stop() {
      if (child.exitCode === null) {
        const done = new Promise((ok) => child.once('exit', ok));
        child.kill('SIGTERM');
        await done;
      }
      if (!dataHome) rmSync(home, { recursive: true, force: true });
    },
  };
}
