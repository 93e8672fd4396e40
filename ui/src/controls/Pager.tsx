// Page controls of a long table: rows per page, the four page buttons and "Page N of M".
import { Button } from "./Button";
import { Icon } from "./Icon";
import { Segmented } from "./Segmented";

/** Pages needed for `total` rows, at least one. */
export function pageCount(total: number, size: number): number {
  return Math.max(1, Math.ceil(total / size));
}

/** The page kept inside the count (0-based). */
export function clampPage(page: number, total: number, size: number): number {
  return Math.min(Math.max(0, page), pageCount(total, size) - 1);
}

export function RowsPerPage({
  sizes,
  value,
  onChange,
}: {
  sizes: readonly number[];
  value: number;
  onChange: (size: number) => void;
}) {
  return (
    <Segmented
      size="sm"
      label="Rows per page"
      value={value}
      options={sizes.map((s) => ({ value: s, label: String(s) }))}
      onChange={onChange}
    />
  );
}

/** `page` is 0-based; the text shows it from 1. */
export function PageButtons({ page, count, onPage }: { page: number; count: number; onPage: (page: number) => void }) {
  const first = page <= 0;
  const last = page >= count - 1;
  return (
    <div className="pager" role="group" aria-label="Pages">
      <Button size="sm" variant="quiet" aria-label="First page" disabled={first} onClick={() => onPage(0)}>
        <Icon name="left" size={12} />
        <Icon name="left" size={12} />
      </Button>
      <Button size="sm" variant="quiet" aria-label="Previous page" disabled={first} onClick={() => onPage(page - 1)}>
        <Icon name="left" size={12} />
      </Button>
      <span className="pager-text">
        Page <span className="num">{page + 1}</span> <span className="faint">of {count}</span>
      </span>
      <Button size="sm" variant="quiet" aria-label="Next page" disabled={last} onClick={() => onPage(page + 1)}>
        <Icon name="right" size={12} />
      </Button>
      <Button size="sm" variant="quiet" aria-label="Last page" disabled={last} onClick={() => onPage(count - 1)}>
        <Icon name="right" size={12} />
        <Icon name="right" size={12} />
      </Button>
    </div>
  );
}
