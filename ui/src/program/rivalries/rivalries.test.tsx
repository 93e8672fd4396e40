import { fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import { useState } from "react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { api, type Id } from "../../frame/api";
import { SchoolDirectory } from "../../frame/school";
import { RivalryPanel } from "./RivalryPanel";
import { RivalsTable } from "./RivalsTable";
import type { RivalRow, RivalrySeriesReply } from "./rivalryTypes";

afterEach(() => vi.restoreAllMocks());

function rival(over: Partial<RivalRow>): RivalRow {
  return {
    program_id: 2, school: "Rice", conference: "AAC", since: 2026, heat: 10, heat_share: 1,
    w: 12, l: 8, last10_w: 6, last10_l: 4, streak: -3, post_w: 0, post_l: 0, close_w: 3, close_l: 1,
    last: { game_id: 90, year: 2028, stage: "regular", home: true, runs_for: 3, runs_against: 5 }, ...over,
  };
}

const colors = { primary: "#002469", secondary: "#5e6062" };
const schools = [
  { id: 1, school: "Old State", colors },
  { id: 2, school: "Rice", nickname: "Owls", colors },
];

function Tab({ version = 0 }: { version?: number }) {
  const [selected, setSelected] = useState<Id | null>(null);
  return (
    <SchoolDirectory schools={schools}>
      <RivalsTable programId={1} version={version} selected={selected} onSelect={setSelected} />
      <RivalryPanel programId={1} version={version} selected={selected} />
    </SchoolDirectory>
  );
}

const series = (over: Partial<NonNullable<RivalrySeriesReply>> = {}): RivalrySeriesReply => ({
  rival: rival({ post_w: 2, post_l: 1 }),
  seasons: [
    { year: 2028, w: 1, l: 2, runs_for: 10, runs_against: 12 },
    { year: 2027, w: 2, l: 2, runs_for: 9, runs_against: 9 },
  ],
  postseason: [{ game_id: 7, year: 2027, stage: "super", home: false, runs_for: 2, runs_against: 6, eliminated: true }],
  ...over,
});

describe("rivalries tab", () => {
  it("selects the hottest rivalry and shows its series beside the table", async () => {
    vi.spyOn(api, "rivals").mockResolvedValue([rival({}), rival({ program_id: 3, school: "Tulane", heat_share: 0.35, w: 0, l: 0, last10_w: 0, last10_l: 0, streak: 0, close_w: 0, close_l: 0, last: null })] as never);
    const read = vi.spyOn(api, "rivalrySeries").mockResolvedValue(series() as never);
    render(<Tab />);
    await screen.findByText("Old State leads 12-8 · 2-1 postseason");
    expect(read).toHaveBeenCalledWith(1, 2);
    expect(screen.getByText("Owls")).toBeInTheDocument();
    expect(screen.getByText("Rival since 2026 · AAC")).toBeInTheDocument();

    const rows = document.querySelectorAll(".rivals-table tbody tr");
    expect(rows[0]).toHaveClass("selected");
    const first = within(rows[0] as HTMLElement);
    expect(first.getByText("Leads 12-8")).toBeInTheDocument();
    expect(first.getByText("L3")).toHaveClass("bad");
    expect(first.getByText("3-1")).toBeInTheDocument();
    expect((rows[0]!.querySelector(".minibar > span") as HTMLElement).style.width).toBe("100%");
    const quiet = within(rows[1] as HTMLElement);
    expect(quiet.getByText("Tied 0-0")).toBeInTheDocument();
    expect(quiet.getAllByText("—")).toHaveLength(4);
    expect((rows[1]!.querySelector(".minibar > span") as HTMLElement).style.width).toBe("35%");

    const post = screen.getByText("Super regional").closest("li") as HTMLElement;
    expect(post).toHaveTextContent("2027Super regional · EliminationL 2-6");
    const season = screen.getByText("2028", { selector: ".rivalry-list .faint" }).closest("li") as HTMLElement;
    expect(within(season).getByText("1-2")).toHaveClass("bad");

    fireEvent.click(rows[1]!);
    await waitFor(() => expect(read).toHaveBeenLastCalledWith(1, 3));
  });

  it("shows no Postseason section without postseason meetings", async () => {
    vi.spyOn(api, "rivals").mockResolvedValue([rival({})] as never);
    vi.spyOn(api, "rivalrySeries").mockResolvedValue(series({ rival: rival({}), postseason: [] }) as never);
    render(<Tab />);
    await screen.findByText("Old State leads 12-8");
    expect(screen.queryByText("Postseason")).not.toBeInTheDocument();
  });

  it("reads No rivals yet in both columns for a program without rivalries", async () => {
    vi.spyOn(api, "rivals").mockResolvedValue([] as never);
    render(<Tab />);
    await waitFor(() => expect(screen.getAllByText("No rivals yet")).toHaveLength(2));
  });

  it.each([
    ["a null reply", () => Promise.resolve(null)],
    ["a failed call", () => Promise.reject("database is locked")],
  ])("shows No longer rivals for %s", async (_, reply) => {
    vi.spyOn(api, "rivals").mockResolvedValue([rival({})] as never);
    vi.spyOn(api, "rivalrySeries").mockImplementation(reply as never);
    render(<Tab />);
    await screen.findByText("No longer rivals");
  });

  it("shows the error of a failed rivals call in place of the table", async () => {
    vi.spyOn(api, "rivals").mockRejectedValue("no save is open");
    render(<Tab />);
    await screen.findByText(/no save is open/);
    expect(document.querySelector(".rivals-table")).toBeNull();
  });
});
