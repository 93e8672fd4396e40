import { fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { api } from "../frame/api";
import type { RosterPlayer, RosterReply, ShellScreenProps } from "../frame/shell/types";
import type { HometownPlayer, HometownReply } from "../hometown/hometownTypes";
import { project } from "../hometown/towns";
import { RosterScreen } from "./RosterScreen";

afterEach(() => vi.restoreAllMocks());

const colors = { primary: "#002469", secondary: "#5e6062" };
const towns = {
  Waco: [-97.15, 31.55],
  Katy: [-95.82, 29.79],
  Tulsa: [-95.99, 36.15],
  Austin: [-97.74, 30.27],
} as const;

function rostered(id: number, first: string, last: string, position: string, hometown: keyof typeof towns): RosterPlayer {
  const pitcher = position === "SP" || position === "RP";
  return {
    id,
    first_name: first,
    last_name: last,
    position,
    class: "JR",
    bats: "R",
    throws: "R",
    hometown,
    home_state: hometown === "Tulsa" ? "OK" : "TX",
    potential: "B",
    ovr: 50 + id,
    ratings: Array(pitcher ? 5 : 8).fill(50),
  };
}

const players = [
  rostered(1, "Tom", "Hale", "SS", "Waco"),
  rostered(2, "Cal", "Ames", "C", "Tulsa"),
  rostered(4, "Al", "Zane", "1B", "Austin"),
  rostered(3, "Ben", "Ruiz", "SP", "Katy"),
];
const roster: RosterReply = {
  program: { id: 7, school: "Rice", nickname: "Owls", conference: "AAC", prestige: 61, colors },
  players,
};

function onMap(p: RosterPlayer | { id: number; first_name: string; last_name: string; position: string; hometown: keyof typeof towns; home_state: string }, current = true): HometownPlayer {
  const [lon, lat] = towns[p.hometown as keyof typeof towns];
  return {
    id: p.id,
    first_name: p.first_name,
    last_name: p.last_name,
    position: p.position,
    hometown: p.hometown,
    home_state: p.home_state,
    lat,
    lon,
    miles: 100 * p.id,
    first_year: current ? null : 2026,
    last_year: current ? null : 2027,
    current,
  };
}

const former = onMap({ id: 9, first_name: "Old", last_name: "Timer", position: "LF", hometown: "Austin", home_state: "TX" }, false);
const map: HometownReply = {
  campus: { city: "Houston", state: "TX", lat: 29.72, lon: -95.4 },
  players: [...players.map((p) => onMap(p)), former],
};

function renderScreen(reply: RosterReply | undefined = roster) {
  const props = {
    roster: reply,
    programId: 7,
    eyebrow: "2027 · Regular Season",
    actions: null,
    version: 0,
    prestigeRank: { rank: 3, of: 50 },
  } as unknown as ShellScreenProps;
  return render(<RosterScreen {...props} />);
}

const detailName = () => within(document.querySelector("aside.detail") as HTMLElement).getByRole("heading", { level: 2 });
const switchTo = (mode: "List" | "Map") =>
  fireEvent.click(within(screen.getByRole("group", { name: "Roster view" })).getByRole("button", { name: mode }));
const row = (name: string) => within(screen.getByRole("table")).getByRole("button", { name }).closest("tr")!;

// jsdom draws the map at no size, so a pointer's client point is its frame point.
function clickTown(svg: Element, hometown: keyof typeof towns) {
  const [lon, lat] = towns[hometown];
  const [x, y] = project(lon, lat)!;
  fireEvent.pointerDown(svg, { button: 0, clientX: x, clientY: y, pointerId: 1 });
  fireEvent.pointerUp(svg, { button: 0, clientX: x, clientY: y, pointerId: 1 });
}

describe("roster screen", () => {
  it("keeps the selected player across the list and the map, and a dot selects its player", async () => {
    vi.spyOn(api, "playerHistory").mockResolvedValue([]);
    const load = vi.spyOn(api, "hometownMap").mockResolvedValue(map as never);
    renderScreen();

    // Position order puts the catcher first; a click picks the shortstop.
    expect(detailName()).toHaveTextContent("Cal Ames");
    fireEvent.click(row("Tom Hale"));
    expect(detailName()).toHaveTextContent("Tom Hale");
    expect(load).not.toHaveBeenCalled();

    switchTo("Map");
    const svg = await screen.findByRole("img", { name: "Hometowns of 4 Rice players" });
    expect(load).toHaveBeenCalledWith(7);
    expect(detailName()).toHaveTextContent("Tom Hale");
    const lit = svg.querySelectorAll("circle.map-town.on");
    expect(lit).toHaveLength(1);
    expect(lit[0]).toHaveAttribute("cx", String(project(towns.Waco[0], towns.Waco[1])![0]));
    const lead = screen.getByText("Prestige").closest(".stat")!;
    expect(lead).toHaveTextContent("61");
    expect(lead).toHaveTextContent("#3 of 50");
    expect(screen.queryByText("Players", { selector: ".stat .label" })).toBeNull();
    expect(within(screen.getByLabelText("Players by state")).getAllByRole("button")).toHaveLength(2);

    // The pitcher's dot: he shows in the detail, and the list comes back on his group.
    clickTown(svg, "Katy");
    expect(detailName()).toHaveTextContent("Ben Ruiz");
    switchTo("List");
    expect(within(screen.getByRole("group", { name: "Roster group" })).getByRole("button", { name: /Pitchers/ })).toHaveAttribute(
      "aria-pressed",
      "true",
    );
    expect(row("Ben Ruiz")).toHaveAttribute("aria-selected", "true");
    expect(detailName()).toHaveTextContent("Ben Ruiz");
  });

  it("moves the selection with the arrow keys in the table's order, and shows his OVR by season", async () => {
    const history = vi.spyOn(api, "playerHistory").mockImplementation(
      async (id) =>
        [
          { year: 2026, ovr: 40 + Number(id) },
          { year: 2027, ovr: 45 + Number(id) },
        ] as never,
    );
    renderScreen();
    const table = row("Cal Ames").closest(".dt-wrap")!;
    // C, 1B, SS: Ames, Zane, Hale; the last row is the end.
    fireEvent.keyDown(table, { key: "ArrowDown" });
    fireEvent.keyDown(table, { key: "ArrowDown" });
    expect(detailName()).toHaveTextContent("Tom Hale");
    expect(await screen.findByRole("img", { name: "OVR by season: 41, 46" })).toBeInTheDocument();
    expect(history).toHaveBeenLastCalledWith(1);
    fireEvent.keyDown(table, { key: "ArrowDown" });
    expect(detailName()).toHaveTextContent("Tom Hale");
    fireEvent.keyDown(table, { key: "ArrowUp" });
    fireEvent.keyDown(table, { key: "ArrowUp" });
    expect(detailName()).toHaveTextContent("Cal Ames");
    expect(await screen.findByRole("img", { name: "OVR by season: 42, 47" })).toBeInTheDocument();

    // By name Hale follows Ames; the order outlasts a visit to the map.
    vi.spyOn(api, "hometownMap").mockResolvedValue(map as never);
    fireEvent.click(screen.getByRole("button", { name: "Name" }));
    switchTo("Map");
    await screen.findByRole("img", { name: /^Hometowns of/ });
    switchTo("List");
    expect(screen.getByRole("columnheader", { name: /Name/ })).toHaveAttribute("aria-sort", "ascending");
    fireEvent.keyDown(row("Cal Ames").closest(".dt-wrap")!, { key: "ArrowDown" });
    expect(detailName()).toHaveTextContent("Tom Hale");
  });

  it("shows no players in the list and the detail, and the map's load error", async () => {
    vi.spyOn(api, "hometownMap").mockRejectedValue("database error: disk I/O error");
    renderScreen({ ...roster, players: [] });
    expect(screen.getAllByText("No players")).toHaveLength(2);
    switchTo("Map");
    await screen.findByText("database error: disk I/O error");
    await waitFor(() => expect(screen.getByRole("button", { name: "Retry" })).toBeInTheDocument());
  });
});
