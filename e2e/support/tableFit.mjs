// Runs in the page: the faults of the shown tables that make them hard to read.
// - A name cut before its floor: in a table's main column (`td.dt-main`) the name (its text
//   outside `.dt-tag` marks) shows fewer than 12 characters and is cut.
// - Text cut before its 10th character: any other text of a table is cut and shows fewer
//   than 10 characters.
// - A tag hides the name: in a main cell the name shows fewer than 12 characters (or less than
//   the whole of a shorter name) while a `.dt-tag` beside it shows in full, or the name does not
//   show at all beside a tag or a swatch.
// - A column far wider than its content: in a table with a main column, a column other than
//   the main one whose header cell is more than 24 px wider than both its header's content and
//   its widest body cell's content.
// - An optional column hidden while the names have room: shown again (the last level the
//   table dropped, with its other steps undone), every name of the main column stays whole.
// - Text wrapped beside a roomy name: a cell of another column runs to three lines or more
//   while the main column has more than 96 px beyond its widest name.
// What shows of a text is measured character by character with a Range against the boxes
// that clip it (less the ellipsis where one is drawn), not guessed from widths. Each fault
// names the table by its headers and tells the worst cell and how many cells have it.
export function tableFaults() {
  const NAME_FLOOR = 12;
  const TEXT_FLOOR = 10;
  const SLACK = 24;
  const ROOMY = 96;
  const found = [];
  const styles = new Map();
  const css = (el) => {
    let s = styles.get(el);
    if (!s) styles.set(el, (s = getComputedStyle(el)));
    return s;
  };
  const shown = (el) => el.getClientRects().length > 0 && css(el).visibility === 'visible';
  const range = document.createRange();
  const canvas = document.createElement('canvas').getContext('2d');
  const scrolls = (o) => o === 'auto' || o === 'scroll';
  const clips = (o) => o === 'hidden' || o === 'clip';

  // The right edges that cut the text of `el`'s own lines: `raw` where the clipping boxes end,
  // `shown` where the last character before an ellipsis may end. Scroll boxes end the search:
  // what lies past them is scrolled to, not cut.
  const edges = new Map();
  const edgeOf = (el) => {
    if (edges.has(el)) return edges.get(el);
    let raw = Infinity;
    let seen = Infinity;
    // Only the first block box around the text draws its ellipsis on these lines.
    let lineBox = true;
    for (let a = el; a && a !== document.body; a = a.parentElement) {
      const s = css(a);
      if (scrolls(s.overflowX)) break;
      const inline = s.display === 'inline' || s.display === 'contents';
      if (clips(s.overflowX)) {
        const r = a.getBoundingClientRect();
        const scale = a.offsetWidth ? r.width / a.offsetWidth : 1;
        const right = r.left + (a.clientLeft + a.clientWidth) * scale;
        raw = Math.min(raw, right);
        if (lineBox && !inline && s.textOverflow === 'ellipsis') {
          canvas.font = s.font || `${s.fontWeight} ${s.fontSize} ${s.fontFamily}`;
          const padding = (parseFloat(s.paddingRight) || 0) * scale;
          seen = Math.min(seen, right - padding - canvas.measureText('…').width * scale);
        } else seen = Math.min(seen, right);
      }
      if (!inline) lineBox = false;
    }
    const edge = { raw, shown: Math.min(raw, seen) };
    edges.set(el, edge);
    return edge;
  };

  // How many characters of a text node show, and whether it is cut at all.
  const measureText = (node, lineStart) => {
    const text = node.textContent;
    const edge = edgeOf(node.parentElement);
    if (edge.raw === Infinity) return { cut: false, shown: text.trim().length };
    range.selectNodeContents(node);
    const whole = range.getBoundingClientRect();
    if (whole.width === 0 || whole.right <= edge.raw + 1) return { cut: false, shown: text.trim().length };
    let count = 0;
    let first = null;
    for (let i = 0; i < text.length; i++) {
      range.setStart(node, i);
      range.setEnd(node, i + 1);
      if (range.getClientRects().length === 0) continue;
      const right = range.getBoundingClientRect().right;
      first ??= text[i].trim() !== '' ? right : null;
      if (right > edge.shown + 0.05) break;
      if (text[i].trim() !== '' || count > 0) count++;
    }
    // Where not even the ellipsis fits, the first letter stays and the ellipsis is cut.
    if (lineStart && count === 0 && first !== null && first <= edge.raw + 0.05) count = 1;
    return { cut: true, shown: count };
  };

  // The texts of `cell` line by line: its text nodes grouped by the block box they run in,
  // each with what shows of it. `skip` leaves out the nodes inside the elements it matches.
  const segments = (cell, skip) => {
    const blockOf = (el) => {
      let block = el;
      while (block !== cell && ['inline', 'contents'].includes(css(block).display)) block = block.parentElement;
      return block;
    };
    const walker = document.createTreeWalker(cell, NodeFilter.SHOW_TEXT);
    const groups = new Map();
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
      const parent = node.parentElement;
      // A space between two parts of a name (first name and last) joins them, as drawn.
      if (node.textContent.trim() === '') {
        const g = groups.get(blockOf(parent));
        if (g) {
          g.text += ' ';
          if (!g.stopped) g.shown++;
        }
        continue;
      }
      if (skip && parent.closest(skip)) continue;
      if (parent.closest('svg') || !shown(parent)) continue;
      // The 1 px labels kept for assistive technology.
      if (clips(css(parent).overflowX) && parent.getBoundingClientRect().width <= 2) continue;
      const block = blockOf(parent);
      if (!groups.has(block)) groups.set(block, { text: '', shown: 0, cut: false, stopped: false, box: block });
      const g = groups.get(block);
      const m = measureText(node, g.shown === 0);
      g.text += node.textContent;
      // Characters after the first cut node of a line do not show, whatever their own box says.
      if (!g.stopped) g.shown += m.shown;
      if (m.cut) g.cut = g.stopped = true;
    }
    return [...groups.values()].map((g) => {
      const text = g.text.replace(/\s+/g, ' ').trim();
      return { text, cut: g.cut, shown: Math.min(g.shown, text.length), box: g.box };
    });
  };

  // The union of what a box's content covers sideways: text, atomic inline boxes (buttons,
  // inputs, badges) and empty boxes (swatches, bars); other boxes stretch and are looked into.
  const atomic = /^(IMG|SVG|INPUT|SELECT|TEXTAREA|BUTTON|CANVAS|VIDEO)$/i;
  const contentSpan = (el, span = { left: Infinity, right: -Infinity }) => {
    const add = (r) => {
      if (r.width <= 0) return;
      span.left = Math.min(span.left, r.left);
      span.right = Math.max(span.right, r.right);
    };
    for (const child of el.childNodes) {
      if (child.nodeType === Node.TEXT_NODE) {
        if (child.textContent.trim() === '') continue;
        range.selectNodeContents(child);
        add(range.getBoundingClientRect());
      } else if (child.nodeType === Node.ELEMENT_NODE) {
        if (!shown(child)) continue;
        const d = css(child).display;
        if (atomic.test(child.tagName) || d.startsWith('inline-') || child.childNodes.length === 0) add(child.getBoundingClientRect());
        else contentSpan(child, span);
      }
    }
    return span;
  };
  const contentWidth = (cell) => {
    const span = contentSpan(cell);
    const s = css(cell);
    const padding = (parseFloat(s.paddingLeft) || 0) + (parseFloat(s.paddingRight) || 0);
    return (span.right > span.left ? span.right - span.left : 0) + padding;
  };

  // The width the main column needs for its names whole: in each cell the end of the line the
  // name runs on (a `.cell-name`'s first part, or the whole cell) and the cell's padding.
  const nameNeed = (table, index) => {
    let widest = 0;
    for (const row of table.tBodies[0]?.rows ?? []) {
      const td = row.cells[index];
      if (!td || !shown(td) || !td.classList.contains('dt-main')) continue;
      range.selectNodeContents(td.querySelector('.cell-name > *') ?? td);
      const text = range.getBoundingClientRect();
      if (text.width === 0) continue;
      widest = Math.max(widest, text.right - td.getBoundingClientRect().left + (parseFloat(css(td).paddingRight) || 0));
    }
    return widest;
  };
  // The lines a cell's text runs to: its text boxes from the top, a box that starts below the
  // line so far opening the next.
  const lines = (cell) => {
    const rects = [];
    const walker = document.createTreeWalker(cell, NodeFilter.SHOW_TEXT);
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
      if (node.textContent.trim() === '') continue;
      range.selectNodeContents(node);
      for (const r of range.getClientRects()) if (r.width > 0 && r.height > 0) rects.push(r);
    }
    rects.sort((a, b) => a.top - b.top);
    let count = 0;
    let bottom = -Infinity;
    for (const r of rects) {
      if (r.top >= bottom - 1) {
        count++;
        bottom = r.bottom;
      } else bottom = Math.max(bottom, r.bottom);
    }
    return count;
  };

  const label = (cell) => cell.textContent.replace(/\s+/g, ' ').trim() || '(blank)';
  const quote = (s) => `"${s.length > 40 ? `${s.slice(0, 40)}…` : s}"`;
  const showing = (seg) => `${quote(`${seg.text.slice(0, seg.shown)}…`)} (${seg.shown} of ${seg.text.length} characters of ${quote(seg.text)})`;

  for (const table of document.querySelectorAll('table')) {
    if (!shown(table)) continue;
    const headRow = table.tHead?.rows[table.tHead.rows.length - 1];
    const heads = headRow ? [...headRow.cells] : [];
    const wrap = table.closest('.dt-wrap');
    const own = (el) => (el && typeof el.className === 'string'
      ? el.className.split(/\s+/).filter((c) => c && !/^(dt|dt-wrap|compact|grouped|has-main)$/.test(c)) : []);
    const classes = [...own(wrap), ...own(table)].map((c) => `.${c}`).join('');
    const names = heads.filter(shown).map(label).slice(0, 4).join(', ');
    const tableName = `the table ${classes ? `${classes} ` : ''}(${names || label(table).slice(0, 30)}${heads.filter(shown).length > 4 ? ', …' : ''})`;
    // Faults of one kind in one column are told once: the worst cell and how many there are.
    const worst = new Map();
    const note = (kind, column, score, text) => {
      const key = `${kind}\u0000${column}`;
      const entry = worst.get(key) ?? { kind, column, score: Infinity, text: '', count: 0 };
      entry.count++;
      if (score < entry.score) Object.assign(entry, { score, text });
      worst.set(key, entry);
    };
    const columnOf = (cell) => {
      const head = heads[cell.cellIndex];
      return head && heads.length === cell.parentElement.cells.length ? `the column ${quote(label(head))}` : `column ${cell.cellIndex + 1}`;
    };

    for (const cell of table.querySelectorAll('th, td')) {
      if (!shown(cell)) continue;
      const column = cell.tagName === 'TH' ? `the header ${quote(label(cell))}` : columnOf(cell);
      const main = cell.tagName === 'TD' && cell.classList.contains('dt-main');
      const rest = segments(cell, main ? '.dt-tag' : null);
      if (main) {
        // The name: the text of a link in the cell, or else its first text of more than a
        // word like "vs" or "at".
        const link = (seg) => cell.contains(seg.box.closest('a, button, [role="link"]'));
        const name = rest.find(link) ?? rest.find((seg) => seg.text.length > 3) ?? rest[0];
        if (name) rest.splice(rest.indexOf(name), 1);
        const tags = [...cell.querySelectorAll('.dt-tag')].filter(shown);
        const marks = tags.length > 0 || cell.querySelector('.school-swatch') !== null;
        const whole = (tag) => segments(tag).every((s) => !s.cut);
        const fullTag = tags.find(whole);
        if (!name && marks) {
          note('a tag hides the name', column, 0, `no name shows beside ${quote(label(tags[0] ?? cell))}`);
        } else if (name && name.shown === 0 && marks) {
          note('a tag hides the name', column, 0, `none of ${quote(name.text)} shows beside ${tags.length ? quote(label(tags[0])) : 'its swatch'}`);
        } else if (name && name.cut && name.shown < NAME_FLOOR && fullTag) {
          note('a tag hides the name', column, name.shown, `${showing(name)} beside ${quote(label(fullTag))} in full`);
        } else if (name && name.cut && name.shown < NAME_FLOOR) {
          note('name cut before its floor', column, name.shown, showing(name));
        }
        for (const tag of tags) rest.push(...segments(tag));
      }
      for (const seg of rest) {
        if (seg.cut && seg.shown < TEXT_FLOOR) note('text cut before its 10th character', column, seg.shown, showing(seg));
      }
    }

    // Columns wider than they need, in a table whose main column is to take the spare width.
    if (headRow && headRow.querySelector('th.dt-main')) {
      const rows = [...(table.tBodies[0]?.rows ?? [])].filter((r) => r.cells.length === heads.length && shown(r));
      for (const th of heads) {
        if (th.classList.contains('dt-main') || th.colSpan > 1 || !shown(th)) continue;
        const width = th.getBoundingClientRect().width;
        const head = contentWidth(th);
        let body = 0;
        let widest = '';
        for (const row of rows) {
          const cell = row.cells[th.cellIndex];
          if (!cell || !shown(cell)) continue;
          const w = contentWidth(cell);
          if (w > body) [body, widest] = [w, label(cell)];
        }
        // An empty table has only its header to go by, and the main column takes the rest.
        if (rows.length > 0 && width > Math.max(head, body) + SLACK) {
          found.push(`column far wider than its content: in ${tableName} the column ${quote(label(th))} is ${Math.round(width)}px wide`
            + ` for a ${Math.round(head)}px header and ${Math.round(body)}px at its widest cell${widest ? ` ${quote(widest)}` : ''}`);
        }
      }
    }

    const mainHead = heads.find((th) => th.classList.contains('dt-main') && shown(th));
    if (mainHead) {
      const room = mainHead.getBoundingClientRect().width - nameNeed(table, mainHead.cellIndex);
      // Text wrapped to three lines beside a main column with room to spare.
      if (room > ROOMY) {
        for (const row of table.tBodies[0]?.rows ?? []) {
          if (row.cells.length !== heads.length) continue;
          for (const cell of row.cells) {
            if (cell.classList.contains('dt-main') || !shown(cell)) continue;
            const n = lines(cell);
            if (n >= 3) note('text wrapped beside a roomy name', columnOf(cell), -n, `${quote(label(cell))} runs to ${n} lines beside ${quote(label(mainHead))} with ${Math.round(room)}px beyond its widest name`);
          }
        }
      }
      // An optional column hidden while the names have room for it: the last level dropped is
      // shown again, its other steps undone, read, and the table put back as it was.
      const steps = (wrap?.getAttribute('data-narrow') ?? '').split(/\s+/).filter(Boolean);
      const last = steps.includes('opt2') ? 'opt2' : steps.includes('opt1') ? 'opt1' : null;
      // A table with no rows has no names to give room to.
      if (wrap && last && nameNeed(table, mainHead.cellIndex) > 0) {
        const widths = heads.map((th) => th.style.width);
        wrap.setAttribute('data-narrow', steps.filter((s) => s !== last && s !== 'shrink').join(' '));
        for (const th of heads) if (th.dataset.fit !== undefined) th.style.width = '';
        const ws = css(wrap);
        const box = wrap.clientWidth - (parseFloat(ws.paddingLeft) || 0) - (parseFloat(ws.paddingRight) || 0);
        const over = table.getBoundingClientRect().width - box;
        const spare = mainHead.getBoundingClientRect().width - nameNeed(table, mainHead.cellIndex);
        const back = heads.filter((th) => th.classList.contains(last)).map(label);
        wrap.setAttribute('data-narrow', steps.join(' '));
        heads.forEach((th, i) => { th.style.width = widths[i]; });
        if (Math.max(0, over) <= spare + 0.5) {
          found.push(`optional column hidden while the names have room: in ${tableName} ${back.map(quote).join(', ')} would fit`
            + ` (${Math.max(0, Math.round(over))}px over, ${quote(label(mainHead))} has ${Math.round(spare)}px beyond its widest name)`);
        }
      }
    }

    for (const { kind, column, text, count } of worst.values()) {
      found.push(`${kind}: in ${tableName}, ${column}: ${text}${count > 1 ? ` (${count} cells)` : ''}`);
    }
  }
  return found;
}
