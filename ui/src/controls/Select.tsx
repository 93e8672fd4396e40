import {
  Fragment,
  useCallback,
  useEffect,
  useId,
  useLayoutEffect,
  useMemo,
  useRef,
  useState,
  type CSSProperties,
  type KeyboardEvent,
  type ReactNode,
} from "react";
import { createPortal } from "react-dom";
import { Icon } from "./Icon";
import { rootZoom } from "../frame/zoom";

export interface SelectOption<V extends string | number> {
  value: V;
  label: string;
  sub?: string;
  group?: string;
}

export interface SelectTrigger {
  className: string;
  content: ReactNode;
  title?: string;
}

export interface SelectProps<V extends string | number> {
  value: V | null | undefined;
  options: ReadonlyArray<SelectOption<V>>;
  onChange: (value: V) => void;
  label?: string;
  search?: boolean;
  width?: number | string;
  disabled?: boolean;
  compact?: boolean;
  placeholder?: string;
  trigger?: SelectTrigger;
}

/** More options than this get a search box unless the caller says otherwise. */
const SEARCH_ABOVE = 12;
const PAGE = 8;
const EDGE = 12;

interface Placement {
  up: boolean;
  style: CSSProperties;
  listMax: number;
}

function place(trigger: HTMLElement, withSearch: boolean): Placement {
  const zoom = rootZoom();
  const rect = trigger.getBoundingClientRect();
  const viewW = window.innerWidth;
  const viewH = window.innerHeight;
  const width = Math.min(Math.max(rect.width, 200), viewW - 24);
  const below = viewH - rect.bottom - EDGE;
  const above = rect.top - EDGE;
  const up = below < 240 && above > below;
  const left = Math.min(Math.max(rect.left, EDGE), viewW - EDGE - width);
  const top = up ? rect.top - 4 : rect.bottom + 4;
  const maxHeight = Math.min(360, up ? above : below);
  return {
    up,
    style: { left: left / zoom, top: top / zoom, width: width / zoom, maxHeight: maxHeight / zoom },
    listMax: (maxHeight - (withSearch ? 44 : 0)) / zoom,
  };
}

export function matchesQuery(option: { label: string; sub?: string }, query: string): boolean {
  const q = query.trim().toLocaleLowerCase();
  return q === "" || `${option.label} ${option.sub ?? ""}`.toLocaleLowerCase().includes(q);
}

export function Select<V extends string | number>({
  value,
  options,
  onChange,
  label,
  search,
  width,
  disabled = false,
  compact = false,
  placeholder = "",
  trigger,
}: SelectProps<V>) {
  const id = useId();
  const [open, setOpen] = useState(false);
  const [query, setQuery] = useState("");
  const [active, setActive] = useState(0);
  const [placement, setPlacement] = useState<Placement | null>(null);
  const triggerRef = useRef<HTMLButtonElement>(null);
  const popRef = useRef<HTMLDivElement>(null);
  const searchRef = useRef<HTMLInputElement>(null);
  const listRef = useRef<HTMLDivElement>(null);

  const withSearch = search ?? options.length > SEARCH_ABOVE;
  const matches = useMemo(() => options.filter((o) => matchesQuery(o, query)), [options, query]);
  const selected = options.find((o) => o.value === value);

  const close = useCallback((refocus: boolean) => {
    setOpen(false);
    if (refocus) triggerRef.current?.focus();
  }, []);

  const openPopup = () => {
    if (disabled || !triggerRef.current) return;
    setQuery("");
    setActive(Math.max(0, options.findIndex((o) => o.value === value)));
    setPlacement(place(triggerRef.current, withSearch));
    setOpen(true);
  };

  useEffect(() => {
    if (disabled && open) setOpen(false);
  }, [disabled, open]);

  // Focus moves into the popup once it is in the document.
  useLayoutEffect(() => {
    if (!open) return;
    (withSearch ? searchRef.current : listRef.current)?.focus({ preventScroll: true });
  }, [open, withSearch]);

  useEffect(() => {
    if (!open) return;
    const el = listRef.current?.querySelector<HTMLElement>(".select-option.active");
    el?.scrollIntoView?.({ block: "nearest" });
  }, [open, active, matches]);

  useEffect(() => {
    if (!open) return;
    const inside = (target: EventTarget | null) =>
      target instanceof Node && (popRef.current?.contains(target) || triggerRef.current?.contains(target));
    const onPointer = (event: MouseEvent) => {
      if (!inside(event.target)) close(false);
    };
    const onScroll = (event: Event) => {
      if (!(event.target instanceof Node && popRef.current?.contains(event.target))) close(false);
    };
    const onResize = () => close(false);
    document.addEventListener("mousedown", onPointer);
    window.addEventListener("scroll", onScroll, true);
    window.addEventListener("resize", onResize);
    return () => {
      document.removeEventListener("mousedown", onPointer);
      window.removeEventListener("scroll", onScroll, true);
      window.removeEventListener("resize", onResize);
    };
  }, [open, close]);

  const choose = (option: SelectOption<V> | undefined) => {
    if (!option) return;
    if (option.value !== value) onChange(option.value);
    close(true);
  };

  const onTriggerKey = (event: KeyboardEvent<HTMLButtonElement>) => {
    if (open) return;
    if (["ArrowDown", "ArrowUp", "Enter", " "].includes(event.key)) {
      event.preventDefault();
      openPopup();
    }
  };

  const onPopupKey = (event: KeyboardEvent<HTMLDivElement>) => {
    const last = matches.length - 1;
    const move = (to: number) => {
      event.preventDefault();
      setActive(Math.max(0, Math.min(last, to)));
    };
    switch (event.key) {
      case "ArrowDown":
        return move(active + 1);
      case "ArrowUp":
        return move(active - 1);
      case "PageDown":
        return move(active + PAGE);
      case "PageUp":
        return move(active - PAGE);
      case "Home":
        if (!withSearch) move(0);
        return;
      case "End":
        if (!withSearch) move(last);
        return;
      case "Enter":
        event.preventDefault();
        return choose(matches[active]);
      case "Escape":
        event.preventDefault();
        event.stopPropagation();
        return close(true);
      case "Tab":
        return close(false);
    }
  };

  const shownText = selected?.label ?? placeholder;
  const triggerTitle = trigger ? (trigger.title ?? label) : selected?.label || placeholder || label;
  const listId = `${id}-list`;

  return (
    <>
      <button
        ref={triggerRef}
        type="button"
        className={trigger ? trigger.className : compact ? "input select-trigger compact" : "input select-trigger"}
        style={width === undefined ? undefined : { width, minWidth: width }}
        title={triggerTitle}
        disabled={disabled}
        aria-haspopup="listbox"
        aria-expanded={open}
        aria-controls={open ? listId : undefined}
        onClick={() => (open ? close(false) : openPopup())}
        onKeyDown={onTriggerKey}
      >
        {trigger ? (
          trigger.content
        ) : (
          <>
            <span className={compact ? "select-value num" : "select-value"}>{shownText}</span>
            <Icon name="down" size={14} />
          </>
        )}
      </button>
      {open &&
        placement &&
        createPortal(
          <div
            ref={popRef}
            className={placement.up ? "select-pop up" : "select-pop"}
            style={placement.style}
            onKeyDown={onPopupKey}
          >
            {withSearch && (
              <label className="select-search">
                <Icon name="search" size={14} />
                <input
                  ref={searchRef}
                  value={query}
                  placeholder="Search"
                  aria-label={label ? `Search ${label}` : "Search"}
                  aria-controls={listId}
                  aria-activedescendant={matches[active] ? `${id}-${active}` : undefined}
                  onChange={(event) => {
                    setQuery(event.target.value);
                    setActive(0);
                  }}
                />
              </label>
            )}
            <div
              ref={listRef}
              id={listId}
              className="select-list"
              role="listbox"
              aria-label={label}
              tabIndex={-1}
              style={{ maxHeight: placement.listMax }}
              aria-activedescendant={matches[active] ? `${id}-${active}` : undefined}
            >
              {matches.length === 0 && <div className="select-none">No matches</div>}
              {matches.map((option, index) => {
                const isSelected = option.value === value;
                const groupHead =
                  option.group !== undefined && (index === 0 || matches[index - 1]!.group !== option.group);
                return (
                  <Fragment key={String(option.value)}>
                    {groupHead && (
                      <div className="select-group" role="presentation">
                        {option.group}
                      </div>
                    )}
                    <div
                      id={`${id}-${index}`}
                      role="option"
                      aria-selected={isSelected}
                      className={index === active ? "select-option active" : "select-option"}
                      onMouseMove={() => index !== active && setActive(index)}
                      onMouseDown={(event) => event.preventDefault()}
                      onClick={() => choose(option)}
                    >
                      <span className="select-text">
                        <span className="select-label">{option.label}</span>
                        {option.sub && <span className="select-sub">{option.sub}</span>}
                      </span>
                      {isSelected && <Icon name="check" size={14} />}
                    </div>
                  </Fragment>
                );
              })}
            </div>
          </div>,
          document.body,
        )}
    </>
  );
}
