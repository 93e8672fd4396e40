// Screenshots of a page at the three window sizes, each checked for sideways scrolling,
// for tables cut at their right edge and for text cut or spilling out of its box; the
// page is left at the widest size.
import assert from 'node:assert/strict';
import { join } from 'node:path';

export const sizes = [{ width: 1400, height: 900 }, { width: 1280, height: 800 }, { width: 1024, height: 680 }];
const out = join(import.meta.dirname, '../out');

// Runs in the page: every shown text element whose text is wider than its box (or, when
// the box hides what overflows, taller than it), unless the box shows an ellipsis there,
// and every text box that a clipping box around it cuts at its right edge (an ellipsis
// there marks only the clipping box's own line of text, not a whole box inside it).
// A text element holds text of its own or only inline children; scroll areas are
// meant to be wider than their box and are left out.
function cutText(root = 'body') {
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
      const edge = box.getBoundingClientRect().left + box.clientLeft + box.clientWidth;
      const right = el.getBoundingClientRect().right;
      if (right > edge + 1) found.push(`${describe(el)} is cut ${Math.round(right - edge)}px by ${describe(box)}`);
    }
  }
  return found;
}

// The text cut without an ellipsis inside the elements that `root` selects.
export const cutTextIn = (page, root) => page.evaluate(cutText, root);

export async function checkFit(page, name, size) {
  const faults = [];
  const sideways = await page.locator('.page, .detail').evaluateAll((els) => els.filter((el) => el.scrollWidth > el.clientWidth + 1)
    .map((el) => `the ${el.classList.contains('detail') ? 'detail panel' : 'page'} scrolls sideways`));
  faults.push(...sideways);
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
