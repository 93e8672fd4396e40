import { fireEvent, render, screen, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { useState } from "react";
import { describe, expect, it, onTestFinished, vi } from "vitest";
import { DataTable, fitColumns, forgetFits, type Column, type Measured } from "./DataTable";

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

  it("a new selection draws only the rows it changes; new columns draw every row", async () => {
    const drawn: number[] = [];
    const counting = (suffix: string): Column<Row>[] => [
      { key: "name", label: "Name", render: (r) => (drawn.push(r.id), `${r.name}${suffix}`) },
    ];
    const first = counting("");
    function Picking({ cols }: { cols: Column<Row>[] }) {
      const [selected, setSelected] = useState<number | null>(1);
      return <DataTable columns={cols} rows={rows} rowKey={(r) => r.id} selectedKey={selected} onSelect={(r) => setSelected(r.id)} />;
    }
    const { rerender } = render(<Picking cols={first} />);
    drawn.length = 0;
    await userEvent.click(screen.getByText("Player 3"));
    expect(screen.getByRole("row", { selected: true })).toHaveTextContent("Player 3");
    expect(drawn.sort()).toEqual([1, 4]);
    drawn.length = 0;
    rerender(<Picking cols={counting(" *")} />);
    expect(drawn.sort()).toEqual([1, 2, 3, 4]);
    expect(bodyNames()).toEqual(["Player 10 *", "Player 2 *", "Player 1 *", "Player 3 *"]);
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

  describe("fitColumns", () => {
    interface Spec {
      w: number;
      /** The main column's widest name. */
      name?: number;
      level?: 1 | 2;
      shrink?: boolean;
      floor?: number;
    }
    const measuredOf = (specs: Spec[]): Measured => ({
      widths: specs.map((c) => c.w),
      names: specs.map((c) => c.name ?? c.w),
      levels: specs.map((c) => c.level ?? 0),
      main: specs.map((c) => c.name !== undefined),
      shrink: specs.map((c) => c.shrink === true),
      floors: specs.map((c) => c.floor ?? 60),
    });
    // Standings-like: a team column with room beyond its names, two level-2 columns, one level 1.
    const team: Spec[] = [{ w: 300, name: 240 }, { w: 50, level: 2 }, { w: 50, level: 1 }, { w: 50, level: 2 }, { w: 100 }];
    // The lineup bench at its content's width: Pos, Hitter, OVR, +/−, four ratings, Glv, Arm, PA, AVG, OPS, HR.
    const bench: Spec[] = [
      { w: 40 }, { w: 190, name: 190, floor: 150 }, { w: 40 }, { w: 40 }, { w: 40 }, { w: 40 }, { w: 40 }, { w: 40 }, { w: 40 }, { w: 40 },
      { w: 40, level: 1 }, { w: 50, level: 2 }, { w: 50 }, { w: 40, level: 2 },
    ];
    const benchKeys = ["pos", "name", "ovr", "delta", "con", "pow", "eye", "spd", "glv", "arm", "pa", "avg", "ops", "hr"];

    it.each<[string, Spec[], number, string[], Record<number, number>]>([
      ["fits as drawn", team, 550, [], {}],
      ["the main column gives its room beyond its names before any column goes", team, 500, ["shrink"], { 0: 250 }],
      ["no optional column goes while every name still has room", team, 490, ["shrink"], { 0: 240 }],
      ["level 1 goes first, and the main column keeps what it can", team, 480, ["opt1", "shrink"], { 0: 280 }],
      ["level 2 goes only after level 1", team, 380, ["opt1", "opt2", "shrink"], { 0: 280 }],
      ["the names give way last, to their floor", team, 200, ["opt1", "opt2", "shrink"], { 0: 100 }],
      [
        "the other text narrows after the main column's room and before its names",
        [{ w: 300, name: 250, floor: 100 }, { w: 200, shrink: true, floor: 80 }, { w: 100 }],
        500,
        ["shrink"],
        { 0: 250, 1: 150 },
      ],
      ["without a main column, columns go only when the table does not fit", [{ w: 200, shrink: true }, { w: 100, level: 1 }, { w: 100, level: 2 }], 400, [], {}],
      ["without a main column, level 1 goes first", [{ w: 200, shrink: true }, { w: 100, level: 1 }, { w: 100, level: 2 }], 399, ["opt1"], {}],
    ])("%s", (_, specs, width, steps, widths) => {
      const fit = fitColumns(measuredOf(specs), width);
      expect(fit.steps).toEqual(steps);
      expect(Object.fromEntries(fit.widths)).toEqual(widths);
    });

    it.each<[number, string[]]>([
      [730, []],
      [700, ["pa"]],
      [600, ["pa", "avg", "hr"]],
      [500, ["pa", "avg", "hr"]],
    ])("the lineup bench in %i px drops PA, then AVG and HR, and keeps OPS", (width, gone) => {
      const fit = fitColumns(measuredOf(bench), width);
      const hidden = benchKeys.filter((_, i) => bench[i]!.level !== undefined && fit.steps.includes(`opt${bench[i]!.level}`));
      expect(hidden).toEqual(gone);
    });
  });

  describe("fits its columns to the wrapper", () => {
    interface Wide {
      id: number;
    }
    // Widths a browser would lay out at the content's width, read from each header cell.
    const wide: Column<Wide>[] = [
      { key: "a", label: "A", width: 800, group: "G" },
      { key: "b", label: "B", width: 100, hide: 1 },
      { key: "c", label: "C", width: 100, hide: 2 },
      { key: "d", label: "D", width: 100, hide: 2 },
    ];
    let boxWidth = 0;
    let resize: () => void = () => {};
    let grow: (tableWidth: number) => void = () => {};
    const natural = new Map<string, number>();
    let measured = 0;

    function layOut() {
      const proto = Element.prototype;
      const client = Object.getOwnPropertyDescriptor(proto, "clientWidth")!;
      const rect = proto.getBoundingClientRect;
      measured = 0;
      const scroll = Object.getOwnPropertyDescriptor(proto, "scrollWidth")!;
      Object.defineProperty(proto, "clientWidth", {
        configurable: true,
        get(this: Element) {
          return this.classList.contains("dt-wrap") ? boxWidth : client.get!.call(this);
        },
      });
      // Drawn as it stands: the shown header cells' widths side by side, never less than the box.
      Object.defineProperty(proto, "scrollWidth", {
        configurable: true,
        get(this: Element) {
          if (!this.classList.contains("dt-wrap")) return scroll.get!.call(this);
          measured += 1;
          const off = (this.getAttribute("data-narrow") ?? "").split(" ").filter(Boolean);
          const heads = [...this.querySelectorAll<HTMLElement>("thead tr:last-child th")].filter((th) => !off.some((step) => th.classList.contains(step)));
          return Math.max(boxWidth, heads.reduce((sum, th) => sum + (natural.get(th.textContent ?? "") ?? (parseInt(th.style.width) || 0)), 0));
        },
      });
      proto.getBoundingClientRect = function (this: Element) {
        if (this.tagName !== "TH") return rect.call(this);
        measured += 1;
        const width = natural.get(this.textContent ?? "") ?? (parseInt((this as HTMLElement).style.width) || 0);
        return { width, height: 20, top: 0, left: 0, right: width, bottom: 20, x: 0, y: 0, toJSON() {} } as DOMRect;
      };
      class Observer {
        constructor(private readonly callback: ResizeObserverCallback) {}
        observe(target: Element) {
          const report = (width: number) =>
            this.callback([{ target, contentRect: { width } } as unknown as ResizeObserverEntry], this as unknown as ResizeObserver);
          if (target.classList.contains("dt-wrap")) resize = () => report(boxWidth);
          else grow = report;
        }
        disconnect() {}
      }
      vi.stubGlobal("ResizeObserver", Observer);
      forgetFits();
      onTestFinished(() => {
        Object.defineProperty(proto, "clientWidth", client);
        Object.defineProperty(proto, "scrollWidth", scroll);
        proto.getBoundingClientRect = rect;
        natural.clear();
        vi.unstubAllGlobals();
      });
    }

    const narrow = () => document.querySelector(".dt-wrap")!.getAttribute("data-narrow");

    it.each([
      [1100, null],
      [1099, "opt1"],
      [1000, "opt1"],
      [999, "opt1 opt2"],
      [700, "opt1 opt2"],
    ])("in a %i px wrapper hides %s", (width, hidden) => {
      layOut();
      boxWidth = width;
      render(<DataTable columns={wide} rows={[{ id: 1 }]} rowKey={(r) => r.id} />);
      expect(narrow()).toBe(hidden);
    });

    it("follows the wrapper as it narrows and widens again, without reading the layout again", () => {
      layOut();
      boxWidth = 850;
      render(<DataTable columns={wide} rows={[{ id: 1 }]} rowKey={(r) => r.id} />);
      expect(narrow()).toBe("opt1 opt2");
      const once = measured;
      for (const [width, hidden] of [
        [1000, "opt1"],
        [1150, null],
        [850, "opt1 opt2"],
      ] as const) {
        boxWidth = width;
        resize();
        expect(narrow()).toBe(hidden);
      }
      expect(measured).toBe(once);
    });

    it("keeps its steps without reading the layout when as many rows come in and still fit", () => {
      layOut();
      boxWidth = 850;
      const table = (ids: number[]) => <DataTable columns={wide} rows={ids.map((id) => ({ id }))} rowKey={(r) => r.id} />;
      const view = render(table([1, 2, 3]));
      expect(narrow()).toBe("opt1 opt2");
      const once = measured;
      view.rerender(table([4, 5, 6]));
      expect(measured - once).toBe(1);
      expect(narrow()).toBe("opt1 opt2");
      // Fewer rows may fit with fewer steps, other columns need their own widths: fitted afresh.
      view.rerender(table([4]));
      expect(measured - once).toBeGreaterThan(2);
      const again = measured;
      view.rerender(<DataTable columns={wide.slice(0, 3)} rows={[{ id: 4 }, { id: 5 }]} rowKey={(r) => r.id} />);
      expect(measured - again).toBeGreaterThan(2);
    });

    it("reads only its width while it fits as drawn, and measures its columns once the wrapper narrows", () => {
      layOut();
      boxWidth = 1200;
      const table = render(<DataTable columns={wide} rows={[{ id: 1 }]} rowKey={(r) => r.id} />);
      const headerReads = () => table.container.querySelectorAll("thead tr:last-child th").length;
      expect(narrow()).toBeNull();
      expect(measured).toBe(1);
      boxWidth = 1300;
      resize();
      expect(measured).toBe(1);
      boxWidth = 1050;
      resize();
      expect(narrow()).toBe("opt1");
      expect(measured).toBe(2 + headerReads());
    });

    it("narrows the other text before the main column, neither below its floor", () => {
      layOut();
      natural.set("Name", 800).set("Note", 300).set("N", 100);
      const cols: Column<Wide>[] = [
        { key: "name", label: "Name", main: true },
        { key: "note", label: "Note", shrink: true },
        { key: "n", label: "N" },
      ];
      boxWidth = 1000;
      render(<DataTable columns={cols} rows={[{ id: 1 }]} rowKey={(r) => r.id} />);
      const width = (label: string) => screen.getByText(label, { selector: "th" }).style.width;
      expect(narrow()).toBe("shrink");
      // The main column keeps its width; only the note gives way.
      expect([width("Name"), width("Note"), width("N")]).toEqual(["", "100px", ""]);
      expect(document.querySelector("td")).toHaveClass("dt-shrink", "dt-main");
      // Twelve letters of 13 px type (0.6 em each) and the padding for the name, ten for the note.
      boxWidth = 500;
      resize();
      expect([parseFloat(width("Name")), parseFloat(width("Note"))]).toEqual([306, 94]);
      boxWidth = 250;
      resize();
      expect([parseFloat(width("Name")), parseFloat(width("Note"))]).toEqual([109.6, 94]);
      boxWidth = 1300;
      resize();
      expect(narrow()).toBeNull();
      expect(width("Name")).toBe("");
    });

    it("draws columns fitted before at this window size with the same steps, read once", () => {
      layOut();
      boxWidth = 850;
      const first = render(<DataTable columns={wide} rows={[{ id: 1 }]} rowKey={(r) => r.id} />);
      expect(narrow()).toBe("opt1 opt2");
      first.unmount();
      measured = 0;
      render(<DataTable columns={wide} rows={[{ id: 2 }, { id: 3 }]} rowKey={(r) => r.id} />);
      expect(narrow()).toBe("opt1 opt2");
      // One read of the table as drawn with the guess: no draw without steps, no header widths.
      expect(measured).toBe(1);
    });

    it("fits afresh where the guess does not hold", () => {
      layOut();
      // The main column's names, as the text of its cells reads.
      let names = 800;
      const kept = Object.getOwnPropertyDescriptor(Range.prototype, "getBoundingClientRect");
      Range.prototype.getBoundingClientRect = () => ({ width: names, right: names, left: 0, top: 0, bottom: 10, height: 10, x: 0, y: 0, toJSON() {} }) as DOMRect;
      onTestFinished(() => {
        if (kept) Object.defineProperty(Range.prototype, "getBoundingClientRect", kept);
        else delete (Range.prototype as { getBoundingClientRect?: unknown }).getBoundingClientRect;
      });
      const cols: Column<Wide>[] = [
        { key: "name", label: "Name", main: true, floor: 10 },
        { key: "b", label: "B", width: 100, hide: 1 },
        { key: "c", label: "C", width: 100, hide: 2 },
      ];
      const draw = (id: number) => render(<DataTable columns={cols} rows={[{ id }]} rowKey={(r) => r.id} />);
      natural.set("Name", 800);
      boxWidth = 850;
      const first = draw(1);
      expect(narrow()).toBe("opt1 opt2");
      first.unmount();
      // Shorter names: the main column now has room for what the guess hid.
      names = 500;
      natural.set("Name", 850);
      measured = 0;
      // A guess that holds reads the table and the main column's header: two reads.
      const second = draw(2);
      expect(narrow()).toBe("shrink");
      expect(measured).toBeGreaterThan(2);
      second.unmount();
      // Room a little short of the hidden columns' remembered width: near enough to fit afresh.
      names = 800;
      natural.set("Name", 800);
      draw(1).unmount();
      names = 765;
      natural.set("Name", 850);
      measured = 0;
      const near = draw(2);
      expect(narrow()).toBe("opt1 opt2");
      expect(measured).toBeGreaterThan(2);
      near.unmount();
      // Another wrapper width.
      boxWidth = 1200;
      draw(3);
      expect(narrow()).toBeNull();
    });

    it("measures again when the rows or columns change or the content outgrows the box, not on a selection or a sort", async () => {
      layOut();
      boxWidth = 1200;
      function Board({ ids, cols }: { ids: number[]; cols: Column<Wide>[] }) {
        const [picked, setPicked] = useState<number | null>(null);
        const list = ids.map((id) => ({ id }));
        return <DataTable columns={cols} rows={list} rowKey={(r) => r.id} selectedKey={picked} onSelect={(r) => setPicked(r.id)} />;
      }
      const sorting = wide.map((c) => ({ ...c, sort: () => 0 }));
      const view = render(<Board ids={[1, 2, 3]} cols={sorting} />);
      const first = measured;
      expect(first).toBeGreaterThan(0);
      // A selection, a sort and new column objects of the same shape draw the same widths.
      await userEvent.click(screen.getAllByRole("row")[3]!);
      await userEvent.click(screen.getByRole("button", { name: "B" }));
      view.rerender(<Board ids={[1, 2, 3]} cols={sorting.map((c) => ({ ...c }))} />);
      grow(1200);
      expect(measured).toBe(first);
      let last = measured;
      for (const change of [
        () => view.rerender(<Board ids={[1, 2, 4]} cols={sorting} />),
        () => view.rerender(<Board ids={[1, 2, 4]} cols={sorting.slice(0, 3)} />),
        () => grow(1230),
      ]) {
        change();
        expect(measured).toBeGreaterThan(last);
        last = measured;
      }
    });
  });
});
