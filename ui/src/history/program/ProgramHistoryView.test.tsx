import { fireEvent, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { api } from "../../frame/api";
import type { RecordsMeta } from "../historyTypes";
import { season } from "../testSeasons";
import { ProgramHistoryView } from "./ProgramHistoryView";

afterEach(() => vi.restoreAllMocks());

const meta: RecordsMeta = {
  years: [2027],
  award_years: [2027],
  conferences: [{ id: 1, name: "Magnolia", abbrev: "MAG" }],
  programs: [
    { id: 1, school: "Old State" },
    { id: 2, school: "New Tech" },
  ],
};

describe("program history view", () => {
  it("starts at the user's program, marked as his, and loads another program when chosen", async () => {
    vi.spyOn(api, "rushmore").mockResolvedValue({ faces: [] } as never);
    vi.spyOn(api, "programHonors").mockResolvedValue([] as never);
    const read = vi
      .spyOn(api, "programHistory")
      .mockImplementation(async (id) => [season({ program_id: id as number, year: id === 1 ? 2027 : 2031 })] as never);
    render(<ProgramHistoryView meta={meta} programId={1} school="Old State" conferenceId={1} version={0} />);
    expect(await screen.findByText("2027")).toBeInTheDocument();
    fireEvent.click(screen.getByRole("button", { name: "Old State" }));
    expect(screen.getByRole("option", { name: /Old State.*Yours/ })).toBeInTheDocument();
    fireEvent.click(screen.getByRole("option", { name: /New Tech/ }));
    expect(await screen.findByText("2031")).toBeInTheDocument();
    expect(read).toHaveBeenLastCalledWith(2);
    expect(screen.queryByText("2027")).not.toBeInTheDocument();
  });
});
