import { fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { api } from "../../frame/api";
import { season } from "../testSeasons";
import type { HonorEntry } from "./honors";
import { ProgramHistoryPanel } from "./ProgramHistoryPanel";

afterEach(() => vi.restoreAllMocks());

const rows = [
  season({ year: 2029, w: 40, l: 18, conf_rank: 1, finish: "champion", coach_id: null, coach: null }),
  season({ year: 2028, w: 35, l: 22, conf_rank: 2, finish: "cws" }),
  season({ year: 2027, w: 25, l: 30, conf_rank: 1, finish: "conference" }),
];

function honor(over: Partial<HonorEntry>): HonorEntry {
  return {
    year: 2027, kind: "player_of_year", conference_id: null, conference: null, team: 1, player_id: 5,
    name: "Sam Hale", slot: null, position: "SS", class: "JR", line: ".340 12 HR", ...over,
  };
}

const tile = (label: string) => screen.getByText(label, { selector: ".stat .label" }).closest(".stat") as HTMLElement;

function mount(history: Promise<unknown>, honors: HonorEntry[] = []) {
  vi.spyOn(api, "rushmore").mockRejectedValue("no mountain");
  const read = vi.spyOn(api, "programHistory").mockReturnValue(history as never);
  vi.spyOn(api, "programHonors").mockResolvedValue(honors as never);
  render(<ProgramHistoryPanel programId={1} school="Old State" version={0} />);
  return read;
}

describe("program history panel", () => {
  it("sums the seasons into its tiles and lists them newest first", async () => {
    mount(Promise.resolve(rows));
    await screen.findByText("2029");
    expect(tile("Record")).toHaveTextContent("100-70");
    expect(tile("Tournaments")).toHaveTextContent("2");
    expect(tile("Championship Series trips")).toHaveTextContent("2");
    expect(tile("Conf titles")).toHaveTextContent("2");
    expect(tile("Titles")).toHaveTextContent("1");
    expect(tile("Titles")).toHaveClass("team");
    const body = document.querySelector(".program-seasons tbody") as HTMLElement;
    const years = within(body).getAllByRole("row").map((r) => r.querySelector("td")?.textContent);
    expect(years).toEqual(["2029", "2028", "2027"]);
    expect(within(body).getAllByRole("row")[0]!.querySelector(".faint")).toHaveTextContent("—");
    expect(screen.queryByText("Old State · Mount Rushmore")).not.toBeInTheDocument();
  });

  it("counts every honour in the trophies and lists national ones unless asked for all", async () => {
    mount(Promise.resolve(rows), [
      honor({ year: 2027 }),
      honor({ year: 2028, kind: "gold_glove", conference_id: 2, conference: "MAG", slot: "SS" }),
    ]);
    const grid = await screen.findByRole("list", { name: "All-time honors by award" });
    expect(within(grid).getByLabelText("1 National POY honors")).not.toHaveClass("is-empty");
    expect(within(grid).getByLabelText("1 Conference Fielding Award honors")).toBeInTheDocument();
    expect(within(grid).getByLabelText("0 All-National honors")).toHaveClass("is-empty");
    expect(screen.getByText("Player of the Year").tagName).toBe("B");
    expect(screen.queryByText("MAG Fielding Award")).not.toBeInTheDocument();
    fireEvent.click(screen.getByRole("button", { name: "All" }));
    expect(screen.getByText("MAG Fielding Award")).toBeInTheDocument();
  });

  it("says so when there are no national honours", async () => {
    mount(Promise.resolve(rows), [honor({ conference_id: 2, conference: "MAG" })]);
    expect(await screen.findByText("No national honors yet")).toBeInTheDocument();
    fireEvent.click(screen.getByRole("button", { name: "All" }));
    expect(screen.queryByText("No national honors yet")).not.toBeInTheDocument();
  });

  it("heads the history with the program's mountain under its school name", async () => {
    const face = (id: number, name: string, first: number, last: number) => ({
      player_id: id, name, position: "CF", program_id: 1, school: "Old State", colors: { primary: "#123456", secondary: "#ffffff" },
      face_key: `${id}|${name}|Ames, IA`, first, last, war: 9.44, score: 0.871, titles: 1, omaha: 2, best_year: 2028,
      honors: [{ kind: "all_american", national: true, count: 2 }, { kind: "gold_glove", national: false, count: 1 }],
    });
    mount(Promise.resolve([]));
    vi.mocked(api.rushmore).mockResolvedValue({ faces: [face(8, "Ty Cobb", 2027, 2030), face(9, "Al Ray", 2029, 2029)] } as never);
    render(<ProgramHistoryPanel programId={2} school="New Tech" version={0} />);
    const mountain = (await screen.findByText("New Tech · Mount Rushmore")).closest("section") as HTMLElement;
    expect(within(mountain).getAllByText("Vacant")).toHaveLength(2);
  });

  it("shows only the empty state for a program without a closed season", async () => {
    mount(Promise.resolve([]));
    expect(await screen.findByText("No completed seasons")).toBeInTheDocument();
    expect(screen.queryByText("Honors")).not.toBeInTheDocument();
    expect(screen.queryByText("Trend")).not.toBeInTheDocument();
  });

  it("shows a failed load with a retry that loads again", async () => {
    const read = mount(Promise.reject("database is locked"));
    expect(await screen.findByText("database is locked")).toBeInTheDocument();
    read.mockResolvedValue(rows as never);
    fireEvent.click(screen.getByRole("button", { name: "Retry" }));
    expect(await screen.findByText("2029")).toBeInTheDocument();
    expect(read).toHaveBeenCalledTimes(2);
  });
});
