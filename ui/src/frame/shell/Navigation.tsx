// The navigation entries, drawn as the side list or the top bar.
import { Fragment, useEffect, useRef } from "react";
import { Icon } from "../../controls/Icon";
import type { NavigationPosition } from "../navigationPosition";
import type { NavEntry } from "./navigation";
import type { ViewKey } from "./types";

interface NavProps {
  entries: readonly NavEntry[];
  current: ViewKey;
  onChoose: (key: ViewKey) => void;
}

function isDone(entry: NavEntry): boolean {
  return entry.done === true && entry.badge === undefined;
}

/** Scrolls `container` by as little as brings `item` wholly into its box, with a margin for the edge's fade. */
export function revealInside(container: HTMLElement, item: HTMLElement, margin = 28): void {
  const box = container.getBoundingClientRect();
  const rect = item.getBoundingClientRect();
  if (rect.top < box.top + margin) container.scrollTop -= box.top + margin - rect.top;
  else if (rect.bottom > box.bottom - margin) container.scrollTop += rect.bottom - (box.bottom - margin);
}

/** Marks which edges of a scrolled list cut entries off, for the fade that shows it scrolls. */
function markCutEdges(nav: HTMLElement): void {
  const above = nav.scrollTop > 1;
  const below = nav.scrollTop + nav.clientHeight < nav.scrollHeight - 1;
  nav.classList.toggle("cut-above", above);
  nav.classList.toggle("cut-below", below);
}

function SideNav({ entries, current, onChoose }: NavProps) {
  const navRef = useRef<HTMLElement>(null);
  const currentButton = useRef<HTMLButtonElement>(null);
  const keys = entries.map((entry) => entry.key).join(" ");
  // A new screen or a new phase's list brings its current entry into view; the
  // list is left where the user scrolled it otherwise.
  useEffect(() => {
    const nav = navRef.current;
    if (nav && currentButton.current) revealInside(nav, currentButton.current);
  }, [current, keys]);
  useEffect(() => {
    const nav = navRef.current;
    if (!nav) return;
    const mark = () => markCutEdges(nav);
    mark();
    nav.addEventListener("scroll", mark, { passive: true });
    // A window made smaller keeps the current entry in view.
    let height = nav.clientHeight;
    const resized = () => {
      if (nav.clientHeight < height && currentButton.current) revealInside(nav, currentButton.current);
      height = nav.clientHeight;
      mark();
    };
    const observer = typeof ResizeObserver === "undefined" ? null : new ResizeObserver(resized);
    observer?.observe(nav);
    window.addEventListener("resize", mark);
    return () => {
      nav.removeEventListener("scroll", mark);
      observer?.disconnect();
      window.removeEventListener("resize", mark);
    };
  }, []);
  useEffect(() => {
    if (navRef.current) markCutEdges(navRef.current);
  }, [keys]);
  let previousGroup: string | undefined;
  return (
    <nav className="side-nav" ref={navRef}>
      {entries.map((entry, index) => {
        const heading = entry.group !== undefined && entry.group !== previousGroup ? entry.group : null;
        previousGroup = entry.group;
        const done = isDone(entry);
        const classes = ["side-nav-item", entry.task && "task", entry.task && entry.done && "done"].filter(Boolean);
        return (
          <Fragment key={`${entry.key}-${index}`}>
            {heading && <div className="side-nav-label">{heading}</div>}
            <button
              ref={entry.key === current ? currentButton : undefined}
              type="button"
              className={classes.join(" ")}
              aria-current={entry.key === current ? "page" : undefined}
              aria-label={done ? `${entry.label}, done` : undefined}
              onClick={() => onChoose(entry.key)}
            >
              <Icon name={entry.icon} size={17} />
              <span>{entry.label}</span>
              {entry.badge !== undefined ? (
                <span className="badge">{entry.badge}</span>
              ) : (
                done && (
                  <span className="nav-done">
                    <Icon name="check" size={14} />
                  </span>
                )
              )}
            </button>
          </Fragment>
        );
      })}
    </nav>
  );
}

function topGroup(entry: NavEntry): string {
  return entry.task ? "Tasks" : (entry.group ?? "Home");
}

function TopNav({ entries, current, onChoose }: NavProps) {
  const currentButton = useRef<HTMLButtonElement>(null);
  useEffect(() => {
    currentButton.current?.scrollIntoView?.({ block: "nearest", inline: "nearest" });
  }, [current]);
  return (
    <nav className="top-nav" aria-label="Main navigation">
      {entries.map((entry, index) => {
        const divider = index > 0 && topGroup(entries[index - 1]!) !== topGroup(entry);
        const isCurrent = entry.key === current;
        const done = isDone(entry);
        const name =
          entry.badge !== undefined
            ? `${entry.label}, ${entry.badge} needing attention`
            : done
              ? `${entry.label}, done`
              : undefined;
        return (
          <Fragment key={`${entry.key}-${index}`}>
            {divider && <span className="top-nav-divider" aria-hidden="true" />}
            <button
              ref={isCurrent ? currentButton : undefined}
              type="button"
              className={entry.task ? "top-nav-item task" : "top-nav-item"}
              data-task={entry.task || undefined}
              title={entry.label}
              aria-label={name}
              aria-current={isCurrent ? "page" : undefined}
              onClick={() => onChoose(entry.key)}
            >
              <Icon name={entry.icon ?? "news"} size={17} />
              {isCurrent && <span className="top-nav-label">{entry.label}</span>}
              {entry.badge !== undefined ? (
                <span className="top-nav-badge">{entry.badge}</span>
              ) : (
                done && (
                  <span className="top-nav-badge done">
                    <Icon name="check" size={10} />
                  </span>
                )
              )}
            </button>
          </Fragment>
        );
      })}
    </nav>
  );
}

export function Navigation({ position, ...props }: NavProps & { position: NavigationPosition }) {
  return position === "top" ? <TopNav {...props} /> : <SideNav {...props} />;
}
