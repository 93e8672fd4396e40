// Screenshots of a page at the three window sizes, each checked for sideways scrolling
// and for tables cut at their right edge; the page is left at the widest size.
import assert from 'node:assert/strict';
import { join } from 'node:path';

export const sizes = [{ width: 1400, height: 900 }, { width: 1280, height: 800 }, { width: 1024, height: 680 }];
const out = join(import.meta.dirname, '../out');

export async function shoot(page, name) {
  for (const size of sizes) {
    await page.setViewportSize(size);
    await page.waitForTimeout(150);
    const sideways = await page.locator('.page').first().evaluate((el) => el.scrollWidth > el.clientWidth + 1);
    assert.equal(sideways, false, `${name} scrolls sideways at ${size.width}`);
    const clipped = await page.locator('.dt-wrap').evaluateAll((els) => els.filter((el) => el.scrollWidth > el.clientWidth + 1).length);
    assert.equal(clipped, 0, `a table of ${name} is cut at ${size.width}`);
    await page.screenshot({ path: join(out, `${name}-${size.width}.png`) });
  }
  await page.setViewportSize(sizes[0]);
}
