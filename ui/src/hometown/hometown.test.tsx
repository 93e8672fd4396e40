import { fireEvent, render, screen, within } from "@testing-library/react";
import { describe, expect, it, vi } from "vitest";
import { HometownLayout, HometownSummary } from "./HometownLayout";
import type { HometownPlayer, HometownReply } from "./hometownTypes";
import {
  clampView,
  fitTowns,
  groupTowns,
  IDENTITY,
  medianMiles,
  project,
  tipPlacement,
  townRadius,
  yearsLabel,
  zoomAbout,
} from "./towns";

let nextId = 1;
function player(hometown: string, state: string, lon: number, lat: number, miles: number, extra: Partial<HometownPlayer> = {}): HometownPlayer {
  const id = nextId++;
  return {
    id,
    first_name: "P",
    last_name: `No${id}`,
    position: "CF",
    hometown,
    home_state: state,
    lat,
    lon,
    miles,
    first_year: 2027,
    last_year: 2027,
    current: true,
    ...extra,
  };
}

const tulsa = (miles = 10) => player("Tulsa", "OK", -95.99, 36.15, miles);
const austin = player("Austin", "TX", -97.74, 30.27, 400);
const abroad = player("Lisbon", "PT", -9.14, 38.72, 4000);
const data: HometownReply = { campus: { city: "Norman", state: "OK", lat: 35.22, lon: -97.44 }, players: [] };

describe("towns and the map view", () => {
  it("groups players by town, most first, leaving off towns outside the map", () => {
    const towns = groupTowns([austin, tulsa(), tulsa(), abroad]);
    expect(towns.map((t) => [t.hometown, t.players.length])).toEqual([["Tulsa", 2], ["Austin", 1]]);
    expect(towns[0].miles).toBe(10);
  });

  it.each([
    [1, 4],
    [10, 13.6],
    [100, 18],
  ])("gives a town of %i players radius %f", (n, r) => expect(townRadius(n)).toBeCloseTo(r, 6));

  it.each([
    [{ first_year: null, last_year: null, current: true }, "Now"],
    [{ first_year: null, last_year: null, current: false }, ""],
    [{ first_year: 2029, last_year: 2029, current: false }, "2029"],
    [{ first_year: 2028, last_year: 2031, current: false }, "2028–31"],
  ])("labels years %o as %s", (p, label) => expect(yearsLabel(p)).toBe(label));

  it("takes the upper middle as the median of an even count", () => {
    expect(medianMiles([10, 40, 20, 30].map((m) => player("A", "OK", -97, 35, m)))).toBe(30);
    expect(medianMiles([])).toBe(0);
  });

  it("keeps the map filling the frame and the zoom within 1 to 12", () => {
    expect(clampView({ k: 1, x: 50, y: -50 })).toEqual(IDENTITY);
    let v = IDENTITY;
    for (let i = 0; i < 6; i++) v = zoomAbout(v, 487.5, 305, 2);
    expect(v.k).toBe(12);
    expect(zoomAbout(v, 100, 100, 3).k).toBe(12);
    const fitted = fitTowns(groupTowns([tulsa(), austin]));
    expect(fitted.k).toBeGreaterThan(1);
    expect(fitTowns([])).toEqual(IDENTITY);
  });

  it("puts a tip left of a dot near the right edge and above one near the bottom", () => {
    expect(tipPlacement(900, 300).transform).toBe("translate(calc(-100% - 14px), -50%)");
    expect(tipPlacement(100, 580).transform).toBe("translate(14px, calc(-100% + 16px))");
    expect(tipPlacement(100, 50)).toEqual({ left: `${(100 / 975) * 100}%`, top: `${(50 / 610) * 100}%`, transform: "translate(14px, -16px)" });
  });
});

describe("hometown map", () => {
  // jsdom draws the map at no size, so a pointer's client point is its frame point.
  const click = (svg: Element, x: number, y: number) => {
    fireEvent.pointerDown(svg, { button: 0, clientX: x, clientY: y, pointerId: 1 });
    fireEvent.pointerUp(svg, { button: 0, clientX: x, clientY: y, pointerId: 1 });
  };

  it("selects a lone player, pins a town of several and closes the pin", () => {
    const players = [tulsa(), tulsa(), tulsa(), austin];
    const onSelect = vi.fn();
    render(<HometownLayout data={{ ...data, players }} players={players} school="Ridge" onSelect={onSelect} showYears />);
    const svg = screen.getByRole("img", { name: "Hometowns of 4 Ridge players" });
    const [ax, ay] = project(austin.lon, austin.lat)!;
    click(svg, ax, ay);
    expect(onSelect).toHaveBeenCalledWith(austin.id);

    const [tx, ty] = project(-95.99, 36.15)!;
    click(svg, tx, ty);
    const pin = screen.getByRole("dialog", { name: "Tulsa, OK" });
    expect(within(pin).getAllByRole("button")).toHaveLength(4); // three players and Close
    fireEvent.keyDown(window, { key: "Escape" });
    expect(screen.queryByRole("dialog")).toBeNull();
    click(svg, tx, ty);
    click(svg, 5, 5);
    expect(screen.queryByRole("dialog")).toBeNull();
  });

  it("treats a drag of more than 4 pixels as a pan, not a click", () => {
    const players = [austin];
    const onSelect = vi.fn();
    render(<HometownLayout data={{ ...data, players }} players={players} school="Ridge" onSelect={onSelect} showYears={false} />);
    const svg = screen.getByRole("img");
    const [ax, ay] = project(austin.lon, austin.lat)!;
    fireEvent.pointerDown(svg, { button: 0, clientX: ax, clientY: ay, pointerId: 1 });
    fireEvent.pointerMove(svg, { clientX: ax + 6, clientY: ay, pointerId: 1 });
    fireEvent.pointerUp(svg, { clientX: ax + 6, clientY: ay, pointerId: 1 });
    expect(onSelect).not.toHaveBeenCalled();
    fireEvent.pointerDown(svg, { button: 0, clientX: ax, clientY: ay, pointerId: 1 });
    fireEvent.pointerMove(svg, { clientX: ax + 3, clientY: ay + 2, pointerId: 1 });
    fireEvent.pointerUp(svg, { clientX: ax + 3, clientY: ay + 2, pointerId: 1 });
    expect(onSelect).toHaveBeenCalledWith(austin.id);
  });

  it("disables Zoom in at 12 and offers Reset zoom only while zoomed", () => {
    render(<HometownLayout data={data} players={[]} school="Ridge" onSelect={() => {}} showYears={false} />);
    expect(screen.queryByRole("button", { name: "Reset zoom" })).toBeNull();
    expect(screen.getByRole("button", { name: "Zoom out" })).toBeDisabled();
    const zoomIn = screen.getByRole("button", { name: "Zoom in" });
    for (let i = 0; i < 4; i++) fireEvent.click(zoomIn);
    expect(zoomIn).toBeDisabled();
    fireEvent.click(screen.getByRole("button", { name: "Reset zoom" }));
    expect(screen.queryByRole("button", { name: "Reset zoom" })).toBeNull();
  });

  it("drops a state focus that the shown players no longer come from", () => {
    const all = [tulsa(), austin];
    const { rerender } = render(<HometownLayout data={data} players={all} school="Ridge" onSelect={() => {}} showYears={false} />);
    const states = screen.getByLabelText("Players by state");
    fireEvent.click(within(states).getByText("TX").closest("button")!);
    expect(within(states).getByText("TX").closest("button")).toHaveAttribute("aria-pressed", "true");
    expect(document.querySelectorAll(".map-town.dim")).toHaveLength(1);
    rerender(<HometownLayout data={data} players={[all[0]]} school="Ridge" onSelect={() => {}} showYears={false} />);
    expect(document.querySelectorAll(".map-town.dim")).toHaveLength(0);
  });
});

describe("hometown summary", () => {
  const tile = (label: string) => screen.getByText(label).closest(".stat") as HTMLElement;

  it("counts a player off the map in the tiles", () => {
    render(<HometownSummary data={data} players={[tulsa(10), austin, abroad]} />);
    expect(tile("Players")).toHaveTextContent("33 states");
    expect(tile("In-state")).toHaveTextContent("33%1 from OK");
    expect(tile("Within 250 mi")).toHaveTextContent("33%1 players");
    expect(tile("Median distance")).toHaveTextContent("400 miFarthest 4,000 mi");
  });

  it("shows dashes and zero miles with no players", () => {
    render(<HometownSummary data={data} players={[]} />);
    expect(tile("In-state")).toHaveTextContent("–0 from OK");
    expect(tile("Median distance")).toHaveTextContent("0 miFarthest 0 mi");
  });
});
