// Screenshots of a page at the three window sizes, each checked for sideways scrolling,
// for tables cut at their right edge and for text cut or spilling out of its box; the
// page is left at the widest size.
import assert from 'node:assert/strict';
import { join } from 'node:path';

import { tableFaults } from './tableFit.mjs';

export const sizes = [{ width: 1400, height: 900 }, { width: 1280, height: 800 }, { width: 1024, height: 680 }];
const out = join(import.meta.dirname, '../out');

// Runs in the page: every shown text element whose text is wider than its box (or, when
// the box hides what overflows, taller than it), unless the box shows an ellipsis there,
// and every text box that a clipping box around it cuts at its right edge (an ellipsis
// there marks only the clipping box's own line of text, not a whole box inside it).
// A text element holds text of its own or only inline children; scroll areas are
// meant to be wider than their box and are left out.
export function cutText(root = 'body') {
  const inlineOnly = (el) => [...el.children].every((c) => getComputedStyle(c).display === 'inline');
  const ownText = (el) => [...el.childNodes].some((n) => n.nodeType === Node.TEXT_NODE && n.textContent.trim() !== '');
  const scrolls = (o) => o === 'auto' || o === 'scroll';
  const clips = (o) => o === 'hidden' || o === 'clip';
  const describe = (el) => {
    const cls = typeof el.className === 'string' && el.className.trim() ? `.${el.className.trim().split(/\s+/).join('.')}` : '';
    return `${el.tagName.toLowerCase()}${cls} "${el.textContent.trim().slice(0, 60)}"`;
  };
  const clipper = (el) => {
    for (let a = el.parentElement; a && a !== document.body; a = a.parentElement) {
      const o = getComputedStyle(a).overflowX;
      if (scrolls(o)) return null;
      if (clips(o)) return a;
    }
    return null;
  };
  const found = [];
  for (const el of document.querySelectorAll(`${root} *`)) {
    if (el instanceof SVGElement || !el.textContent.trim()) continue;
    if (!ownText(el) && !inlineOnly(el)) continue;
    const style = getComputedStyle(el);
    if (style.display === 'inline' || style.display === 'contents' || style.visibility !== 'visible') continue;
    // Hidden boxes and the 1 px labels kept for assistive technology.
    if (el.clientWidth <= 2 || el.clientHeight <= 2 || el.getClientRects().length === 0) continue;
    if (!scrolls(style.overflowX) && style.textOverflow !== 'ellipsis' && el.scrollWidth > el.clientWidth + 1) {
      found.push(`${describe(el)} is ${el.scrollWidth}px wide in ${el.clientWidth}px`);
      continue;
    }
    if (clips(style.overflowY) && style.webkitLineClamp === 'none' && el.scrollHeight > el.clientHeight + 2) {
      found.push(`${describe(el)} is ${el.scrollHeight}px high in ${el.clientHeight}px`);
      continue;
    }
    const box = clipper(el);
    if (box) {
      // The box's inner right edge on screen, also when the box is drawn scaled.
      const outer = box.getBoundingClientRect();
      const edge = outer.left + (box.clientLeft + box.clientWidth) * (box.offsetWidth ? outer.width / box.offsetWidth : 1);
      const right = el.getBoundingClientRect().right;
      if (right > edge + 1) found.push(`${describe(el)} is cut ${Math.round(right - edge)}px by ${describe(box)}`);
    }
  }
  return found;
}

// The text cut without an ellipsis inside the elements that `root` selects.
export const cutTextIn = (page, root) => page.evaluate(cutText, root);

// The page and the detail panel (and whatever else `boxes` names) that scroll sideways.
export async function sideways(page, boxes = '.page, .detail') {
  return page.locator(boxes).evaluateAll((els) => els.filter((el) => el.scrollWidth > el.clientWidth + 1)
    .map((el) => {
      const what = el.classList.contains('detail') ? 'the detail panel' : el.classList.contains('modal') ? 'the dialog'
        : el.classList.contains('page') || el.classList.contains('page-scroll') ? 'the page' : `.${[...el.classList].join('.')}`;
      return `${what} scrolls sideways (${el.scrollWidth}px in ${el.clientWidth}px)`;
    }));
}

export async function checkFit(page, name, size) {
  const faults = await sideways(page);
  const clipped = await page.locator('.dt-wrap').evaluateAll((els) => els.filter((el) => el.scrollWidth > el.clientWidth + 1)
    .map((el) => `a table is cut ${el.scrollWidth - el.clientWidth}px (${el.querySelector('th')?.textContent ?? ''}…)`));
  faults.push(...clipped, ...(await page.evaluate(cutText)));
  // HM_FIT_LOG lists every fault of a walk instead of stopping at the first screen.
  if (process.env.HM_FIT_LOG) for (const f of faults) console.error(`fit: ${name} ${size.width}: ${f}`);
  else assert.deepEqual(faults, [], `${name} at ${size.width}: ${faults.join('; ')}`);
}

export async function shoot(page, name) {
  for (const size of sizes) {
    await page.setViewportSize(size);
    await page.waitForTimeout(150);
    // Entrances play out first; a looping animation (a busy mark) is not waited for.
    await page.waitForFunction(() => document.getAnimations().every((a) => a.playState !== 'running' || a.effect?.getTiming().iterations === Infinity),
      null, { timeout: 5000 }).catch(() => {});
    await page.screenshot({ path: join(out, `${name}-${size.width}.png`) });
    await checkFit(page, name, size);
  }
  await page.setViewportSize(sizes[0]);
}

// Runs in the page: every shown table with header cells outside the box around it that
// scrolls or clips sideways (the columns a player must scroll to, or cannot see at all).
export function hiddenColumns() {
  const found = [];
  const shown = (el) => el.getClientRects().length > 0 && getComputedStyle(el).visibility === 'visible';
  for (const table of document.querySelectorAll('table')) {
    if (!shown(table)) continue;
    let box = table.parentElement;
    while (box && box !== document.body && getComputedStyle(box).overflowX === 'visible') box = box.parentElement;
    if (!box || box === document.body) continue;
    const left = box.getBoundingClientRect().left + box.clientLeft;
    const right = left + box.clientWidth;
    const heads = [...table.querySelectorAll('thead th')].filter(shown);
    const cells = heads.length ? heads : [...(table.rows[0]?.cells ?? [])].filter(shown);
    const out = cells.filter((c) => {
      const r = c.getBoundingClientRect();
      return r.width > 0 && (r.right > right + 1 || r.left < left - 1);
    });
    if (out.length === 0) continue;
    const names = out.map((c) => c.textContent.trim() || '(blank)').join(', ');
    const cls = typeof box.className === 'string' ? box.className.trim().split(/\s+/).join('.') : '';
    found.push(`a table's columns ${names} lie outside its box ${box.tagName.toLowerCase()}.${cls} (${table.scrollWidth}px in ${box.clientWidth}px)`);
  }
  return found;
}

// Runs in the page: the current navigation entry when it lies outside its list's box, and
// every toast drawn over an open dialog.
export function outOfSight() {
  const found = [];
  const current = document.querySelector('.side-nav [aria-current="page"], .top-nav [aria-current="page"]');
  if (current) {
    const list = current.closest('.side-nav, .top-nav').getBoundingClientRect();
    const r = current.getBoundingClientRect();
    const top = Math.max(list.top, 0);
    const bottom = Math.min(list.bottom, window.innerHeight);
    if (r.top < top - 1 || r.bottom > bottom + 1 || r.left < list.left - 1 || r.right > list.right + 1) {
      found.push(`the current navigation entry "${current.textContent.trim()}" is out of sight`);
    }
  }
  const overlap = (a, b) => a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
  for (const modal of document.querySelectorAll('.modal')) {
    const m = modal.getBoundingClientRect();
    for (const toast of document.querySelectorAll('.toast')) {
      if (overlap(m, toast.getBoundingClientRect())) {
        const title = modal.getAttribute('aria-label') ?? modal.querySelector('h1, h2')?.textContent.trim() ?? '';
        found.push(`the toast "${toast.querySelector('.toast-text')?.textContent.trim().slice(0, 60)}" covers the dialog "${title}"`);
      }
    }
  }
  return found;
}

// The faults `collect` finds that are still there a frame later. A reply can land between a
// render and the table fit that runs before the frame is painted; a check made in that gap
// sees a state no player sees, so what it finds is checked again after a painted frame.
export async function steadyFaults(page, collect) {
  const first = await collect();
  if (first.length === 0) return first;
  await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
  const again = new Set(await collect());
  return first.filter((fault) => again.has(fault));
}

// Every layout and table fault of the screen in view that outlasts a painted frame.
export function screenFaults(page) {
  return steadyFaults(page, async () => [...(await layoutFaults(page)), ...(await page.evaluate(tableFaults))]);
}

// Every layout fault of the screen in view: sideways scrolling of the page, its panels and
// dialogs, table columns behind a sideways scroll, cut text, the current navigation
// entry out of sight and toasts over a dialog.
export async function layoutFaults(page) {
  return [
    ...(await sideways(page, '.page, .page-scroll, .detail, .modal')),
    ...(await page.evaluate(() => (document.documentElement.scrollWidth > window.innerWidth + 1
      ? [`the window scrolls sideways (${document.documentElement.scrollWidth}px in ${window.innerWidth}px)`] : []))),
    ...(await page.evaluate(hiddenColumns)),
    ...(await page.evaluate(cutText)),
    ...(await page.evaluate(outOfSight)),
  ];
}
