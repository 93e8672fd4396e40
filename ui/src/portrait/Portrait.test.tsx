import { render, screen, waitFor } from "@testing-library/react";
import { describe, expect, it, vi } from "vitest";
import { faceFromKey, type Face } from "./face";
import { measure } from "./measures";
import { Portrait, type PortraitProps } from "./Portrait";

vi.mock("./measures", async (importOriginal) => {
  const actual = await importOriginal<typeof import("./measures")>();
  return { ...actual, measure: vi.fn(actual.measure) };
});

const JOSE = "42|Jose Nunez|Miami, FL";
const LSU = { primary: "#461d7c", secondary: "#fdd023" };

function face(overrides: Partial<Face> = {}, key = JOSE): Face {
  return { ...faceFromKey(key), ...overrides };
}

function draw(props: Partial<PortraitProps> = {}) {
  const { container } = render(<Portrait face={face()} colors={LSU} mark="LSU" {...props} />);
  return container.querySelector("svg") as SVGSVGElement;
}

/** Markup with the per-image id prefix taken out, to compare two images. */
function markup(svg: SVGSVGElement): string {
  const prefix = svg.querySelector("clipPath")!.id.split("-")[0];
  return svg.outerHTML.split(prefix).join("ID");
}

const paths = (svg: SVGSVGElement) => Array.from(svg.querySelectorAll("path"));

describe("Portrait", () => {
  it("drawn later, holds its place and label for a frame, then draws the same image", async () => {
    const svg = draw({ later: true, size: 40, title: "Jose Nunez portrait" });
    expect(svg.childElementCount).toBe(0);
    expect(svg).toHaveAttribute("width", "40");
    expect(screen.getByRole("img", { name: "Jose Nunez portrait" })).toBe(svg);
    await waitFor(() => expect(svg.childElementCount).toBeGreaterThan(0));
    expect(markup(svg)).toBe(markup(draw({ size: 40, title: "Jose Nunez portrait" })));
  });

  it("draws the same key the same way every time and other keys differently", () => {
    const a = markup(draw({ face: faceFromKey(JOSE) }));
    const b = markup(draw({ face: faceFromKey(JOSE) }));
    const other = markup(draw({ face: faceFromKey("43|Jose Nunez|Miami, FL") }));
    expect(a).toBe(b);
    expect(other).not.toBe(a);
  });

  it("gives every image its own definitions", () => {
    render(
      <>
        <Portrait face={face()} />
        <Portrait face={face()} />
      </>,
    );
    const ids = Array.from(document.querySelectorAll("[id]")).map((e) => e.id);
    expect(new Set(ids).size).toBe(ids.length);
  });

  it.each([
    [40, "40"],
    [148, "148"],
    ["100%", "100%"],
  ])("reserves a square of %j before painting", (size, attr) => {
    const svg = draw({ size });
    expect(svg).toHaveAttribute("width", attr);
    expect(svg).toHaveAttribute("height", attr);
  });

  it.each([
    ["bust", "24 38 152 152"],
    ["head", "40 36 120 120"],
  ] as const)("shows the %s crop's window", (crop, viewBox) => {
    expect(draw({ crop })).toHaveAttribute("viewBox", viewBox);
  });

  it.each([
    [48, false],
    [49, true],
    ["120px", true],
  ])("at size %j draws fine detail: %s", (size, full) => {
    const svg = draw({ size, face: face({ freckles: true, skin: 1 }) });
    expect(svg.querySelector("text") !== null).toBe(full);
    expect(svg.querySelector("filter") !== null).toBe(full);
    expect(svg.querySelector('[fill="#8a4a2a"]') !== null).toBe(full);
  });

  it("lets the caller ask for a detail level", () => {
    expect(draw({ size: 40, detail: "full" }).querySelector("text")).not.toBeNull();
    expect(draw({ size: 148, detail: "simple" }).querySelector("text")).toBeNull();
  });

  it("writes the mark with a shadow, sized by its letters", () => {
    const texts = Array.from(draw({ mark: "T" }).querySelectorAll("text"));
    expect(texts.map((t) => t.textContent)).toEqual(["T", "T"]);
    expect(texts[1].parentElement).toHaveStyle({ fontSize: "23px" });
    expect(texts[1]).toHaveAttribute("fill", LSU.secondary);
  });

  it("never shows the mark on a backward cap", () => {
    const svg = draw({ face: face({ gear: "backward" }), size: 148 });
    expect(svg.querySelector("text")).toBeNull();
  });

  it("puts a flat brim's forehead shadow at y 83.44", () => {
    expect(measure(face({ gear: "flat" }), 2)).toMatchObject({ B: 1.2, Y: 83.44 });
    const shadow = paths(draw({ face: face({ gear: "flat" }) })).find((p) =>
      p.getAttribute("d")!.startsWith("M0 0L200 0"),
    );
    expect(shadow).toHaveAttribute("d", "M0 0L200 0L200 86.44Q100 92.44 0 86.44Z");
  });

  it("dresses a player without a school in the plain grey cap, without a mark", () => {
    const svg = draw({ colors: null, mark: null, size: 148 });
    const fills = paths(svg).map((p) => p.getAttribute("fill"));
    const strokes = paths(svg).map((p) => p.getAttribute("stroke"));
    expect(fills).toContain("#3a4046");
    expect(strokes).toContain("#3a4046");
    expect(svg.querySelector("text")).toBeNull();
  });

  it.each([
    [{ primary: "#f0f0f0", secondary: "#e8e8d0" }, "#15181b"],
    [{ primary: "#202830", secondary: "#303a40" }, "#ffffff"],
    [{ primary: "#202830", secondary: "#fdd023" }, "#fdd023"],
  ])("contrasts the mark on cap %j", (colors, fill) => {
    const mark = draw({ colors, size: 148 }).querySelectorAll("text")[1];
    expect(mark).toHaveAttribute("fill", fill);
  });

  it("shows stubble only from the class year whose threshold the beardiness is under", () => {
    const stubbled = (year: number) =>
      paths(draw({ face: faceFromKey(JOSE), year, size: 148 })).some((p) =>
        /url\(#\w+-stubble\)/.test(p.getAttribute("fill") ?? ""),
      );
    expect(stubbled(0)).toBe(false);
    expect(stubbled(1)).toBe(true);
    expect(stubbled(4)).toBe(true);
  });

  it("draws a full beard with the hair gradient inside the widened face", () => {
    const svg = draw({ face: face({ beard: "full", beardiness: 0 }), size: 148 });
    const wide = svg.querySelector('clipPath[id$="-face-wide"]')!;
    const beard = svg.querySelector(`g[clip-path="url(#${wide.id})"] path`);
    expect(beard?.getAttribute("fill")).toMatch(/-hair-light\)$/);
  });

  it("is labelled only when given a title", () => {
    draw({ title: "Jose Nunez" });
    expect(screen.getByRole("img", { name: "Jose Nunez" })).toBeInTheDocument();
    expect(draw()).toHaveAttribute("aria-hidden", "true");
  });

  it("does not redraw for equal faces and colours given as new objects", () => {
    const spy = vi.mocked(measure);
    const { rerender } = render(<Portrait face={faceFromKey(JOSE)} colors={{ ...LSU }} />);
    const calls = spy.mock.calls.length;
    rerender(<Portrait face={faceFromKey(JOSE)} colors={{ ...LSU }} />);
    expect(spy.mock.calls.length).toBe(calls);
    rerender(<Portrait face={faceFromKey(JOSE)} colors={{ ...LSU }} year={4} />);
    expect(spy.mock.calls.length).toBe(calls + 1);
  });
});
