import { fireEvent, render, screen, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { useState } from "react";
import { describe, expect, it, onTestFinished, vi } from "vitest";
import { DataTable, type Column } from "./DataTable";

interface Row {
  id: number;
  name: string;
  ovr: number;
}

const rows: Row[] = [
  { id: 1, name: "Player 10", ovr: 55 },
  { id: 2, name: "Player 2", ovr: 71 },
  { id: 3, name: "Player 1", ovr: 63 },
  { id: 4, name: "Player 3", ovr: 71 },
];

const columns: Column<Row>[] = [
  { key: "name", label: "Name", sort: (r) => r.name, render: (r) => r.name, group: "Who" },
  { key: "ovr", label: "Ovr", sort: (r) => r.ovr, render: (r) => r.ovr, align: "right", hide: 1 },
  { key: "note", label: "Note", render: () => "-" },
];

const bodyNames = () =>
  within(screen.getAllByRole("rowgroup")[1]!)
    .getAllByRole("row")
    .map((tr) => tr.firstElementChild!.textContent);

describe("DataTable", () => {
  it("sorts text with numeric collation and numbers high to low on first press", async () => {
    const user = userEvent.setup();
    const onSortChange = vi.fn();
    render(<DataTable columns={columns} rows={rows} rowKey={(r) => r.id} onSortChange={onSortChange} />);
    expect(bodyNames()).toEqual(["Player 10", "Player 2", "Player 1", "Player 3"]);

    await user.click(screen.getByRole("button", { name: "Name" }));
    expect(bodyNames()).toEqual(["Player 1", "Player 2", "Player 3", "Player 10"]);
    expect(screen.getByRole("columnheader", { name: /Name/ })).toHaveAttribute("aria-sort", "ascending");

    await user.click(screen.getByRole("button", { name: "Ovr" }));
    // Stable: the two 71s keep their given order.
    expect(bodyNames()).toEqual(["Player 2", "Player 3", "Player 1", "Player 10"]);
    expect(onSortChange).toHaveBeenLastCalledWith({ key: "ovr", desc: true });
    await user.click(screen.getByRole("button", { name: /Ovr/ }));
    expect(bodyNames()).toEqual(["Player 10", "Player 1", "Player 2", "Player 3"]);
    expect(screen.getByText("▴")).toHaveClass("sort-mark");
  });

  it("pages through the sorted rows", () => {
    const many = Array.from({ length: 60 }, (_, i) => ({ id: i + 1, name: `P${i + 1}`, ovr: i }));
    render(
      <DataTable columns={columns} rows={many} rowKey={(r) => r.id} limit={25} offset={25} defaultSort={{ key: "ovr", desc: false }} />,
    );
    const names = bodyNames();
    expect(names).toHaveLength(25);
    expect(names[0]).toBe("P26");
    expect(names[24]).toBe("P50");
  });

  it("marks groups, optional columns and group starts", () => {
    render(<DataTable columns={columns} rows={rows} rowKey={(r) => r.id} compact />);
    const table = screen.getByRole("table");
    expect(table).toHaveClass("dt", "compact", "grouped");
    expect(screen.getByRole("columnheader", { name: "Who" })).toHaveClass("dt-group");
    expect(screen.getByRole("columnheader", { name: /Ovr/ })).toHaveClass("opt1", "group-start", "al-right");
  });

  it("arrow keys move the selection, skipping rows, and start at the first row", async () => {
    function Selecting() {
      const [selected, setSelected] = useState<number | null>(null);
      return (
        <DataTable
          columns={columns}
          rows={rows}
          rowKey={(r) => r.id}
          selectedKey={selected}
          onSelect={(r) => setSelected(r.id)}
          arrowSkip={(r) => r.id === 2}
        />
      );
    }
    render(<Selecting />);
    const wrap = document.querySelector<HTMLElement>(".dt-wrap")!;
    fireEvent.keyDown(wrap, { key: "ArrowUp" });
    expect(screen.getByRole("row", { selected: true })).toHaveTextContent("Player 10");
    fireEvent.keyDown(wrap, { key: "ArrowDown" });
    expect(screen.getByRole("row", { selected: true })).toHaveTextContent("Player 1");
    fireEvent.keyDown(wrap, { key: "ArrowDown" });
    fireEvent.keyDown(wrap, { key: "ArrowDown" });
    expect(screen.getByRole("row", { selected: true })).toHaveTextContent("Player 3");
    fireEvent.keyDown(wrap, { key: "ArrowDown", shiftKey: true });
    expect(screen.getByRole("row", { selected: true })).toHaveTextContent("Player 3");
  });

  it("scrolls a selected row into view when drawn with revealSelected, and only then", () => {
    const scroll = vi.fn();
    const kept = Element.prototype.scrollIntoView;
    Element.prototype.scrollIntoView = scroll;
    onTestFinished(() => {
      Element.prototype.scrollIntoView = kept;
    });
    const table = (selectedKey: number) => (
      <DataTable columns={columns} rows={rows} rowKey={(r) => r.id} selectedKey={selectedKey} onSelect={() => {}} revealSelected />
    );
    const { rerender } = render(table(4));
    expect(scroll).toHaveBeenCalledTimes(1);
    expect(scroll.mock.contexts[0]).toHaveTextContent("Player 3");
    rerender(table(3));
    expect(scroll).toHaveBeenCalledTimes(1);
  });

  it("activates rows by click, Enter and Space instead of selecting", async () => {
    const user = userEvent.setup();
    const onActivate = vi.fn();
    const onSelect = vi.fn();
    render(<DataTable columns={columns} rows={rows} rowKey={(r) => r.id} onActivate={onActivate} onSelect={onSelect} />);
    const row = screen.getByRole("row", { name: /Player 2/ });
    await user.click(row);
    row.focus();
    await user.keyboard("{Enter} ");
    expect(onActivate).toHaveBeenCalledTimes(3);
    expect(onSelect).not.toHaveBeenCalled();
  });

  describe("drops optional columns while the table is wider than its wrapper", () => {
    interface Wide {
      id: number;
    }
    // Widths a browser would lay out: 300 for the plain columns, 100 for each optional one.
    const wide: Column<Wide>[] = [
      { key: "a", label: "A", width: 300, group: "G" },
      { key: "b", label: "B", width: 100, hide: 1 },
      { key: "c", label: "C", width: 100, hide: 2 },
      { key: "d", label: "D", width: 100, hide: 2 },
    ];
    let boxWidth = 0;
    let resize: () => void = () => {};

    // The wrapper's content is as wide as its shown header cells.
    function layOut() {
      const proto = Element.prototype;
      const client = Object.getOwnPropertyDescriptor(proto, "clientWidth")!;
      const scroll = Object.getOwnPropertyDescriptor(proto, "scrollWidth")!;
      const isWrap = (el: Element) => el.classList.contains("dt-wrap");
      const shown = (el: Element) => {
        const off = (el.closest(".dt-wrap")?.getAttribute("data-narrow") ?? "").split(" ");
        return !off.some((name) => name !== "" && el.classList.contains(name));
      };
      Object.defineProperty(proto, "clientWidth", {
        configurable: true,
        get(this: Element) {
          return isWrap(this) ? boxWidth : client.get!.call(this);
        },
      });
      Object.defineProperty(proto, "scrollWidth", {
        configurable: true,
        get(this: Element) {
          if (!isWrap(this)) return scroll.get!.call(this);
          const cells = [...this.querySelectorAll("thead tr:last-child th")].filter(shown);
          return Math.max(boxWidth, cells.reduce((sum, th) => sum + parseInt((th as HTMLElement).style.width), 0));
        },
      });
      class Observer {
        constructor(private readonly callback: ResizeObserverCallback) {}
        observe() {
          resize = () => this.callback([], this as unknown as ResizeObserver);
        }
        disconnect() {}
      }
      vi.stubGlobal("ResizeObserver", Observer);
      onTestFinished(() => {
        Object.defineProperty(proto, "clientWidth", client);
        Object.defineProperty(proto, "scrollWidth", scroll);
        vi.unstubAllGlobals();
      });
    }

    const narrow = () => document.querySelector(".dt-wrap")!.getAttribute("data-narrow");

    it.each([
      [600, null],
      [599, "opt2"],
      [560, "opt2"],
      [500, "opt2"],
      [400, "opt2"],
      [360, "opt2 opt1"],
    ])("in a %i px wrapper hides %s", (width, hidden) => {
      layOut();
      boxWidth = width;
      render(<DataTable columns={wide} rows={[{ id: 1 }]} rowKey={(r) => r.id} />);
      expect(narrow()).toBe(hidden);
    });

    it("follows the wrapper as it narrows and widens again", () => {
      layOut();
      boxWidth = 900;
      render(<DataTable columns={wide} rows={[{ id: 1 }]} rowKey={(r) => r.id} />);
      expect(narrow()).toBeNull();
      boxWidth = 350;
      resize();
      expect(narrow()).toBe("opt2 opt1");
      boxWidth = 520;
      resize();
      expect(narrow()).toBe("opt2");
      boxWidth = 700;
      resize();
      expect(narrow()).toBeNull();
    });

    it("lets a shrinking column give way only once the optional columns are gone", () => {
      layOut();
      const shrinking = [{ ...wide[0]!, shrink: true }, ...wide.slice(1)];
      boxWidth = 560;
      render(<DataTable columns={shrinking} rows={[{ id: 1 }]} rowKey={(r) => r.id} />);
      expect(narrow()).toBe("opt2");
      boxWidth = 250;
      resize();
      expect(narrow()).toBe("opt2 opt1 shrink");
      expect(document.querySelector("td")).toHaveClass("dt-shrink");
    });

    it("starts with level 1 when there is no level 2", () => {
      layOut();
      boxWidth = 350;
      render(<DataTable columns={wide.slice(0, 2)} rows={[{ id: 1 }]} rowKey={(r) => r.id} />);
      expect(narrow()).toBe("opt1");
    });
  });
});
