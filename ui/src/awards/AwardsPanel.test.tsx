import { render, screen } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { api } from "../frame/api";
import { AwardsPanel } from "./AwardsPanel";
import type { AwardEntry } from "./awardTypes";

const conferences = [
  { id: 1, name: "Liberty Conference", abbrev: "LIB" },
  { id: 3, name: "Magnolia Conference", abbrev: "MAG" },
];

const award = (kind: string, conference: number | null, name: string): AwardEntry => ({
  year: 2027, kind, conference_id: conference, conference: conference === null ? null : "MAG", team: 1, slot: null,
  player_id: 5, name, position: "SS", class: "JR", program_id: 2, school: "Ridge", nickname: "Hawks",
  colors: { primary: "#113355", secondary: "#ddaa33" }, line: ".350, 12 HR", face_key: null, extra_stats: [],
});

afterEach(() => vi.restoreAllMocks());

describe("awards panel", () => {
  it("says there are no awards before the first season closes", () => {
    render(<AwardsPanel awardYears={[]} conferences={conferences} userProgramId={2} version={0} />);
    expect(screen.getByText("No awards yet")).toBeInTheDocument();
  });

  it("shows national and conference awards, or only the conference's when fixed", async () => {
    vi.spyOn(api, "awards").mockResolvedValue([award("player_of_year", null, "Abe Hart"), award("player_of_year", 3, "Bo Lane")]);
    const { unmount } = render(
      <AwardsPanel awardYears={[2027]} conferences={conferences} userProgramId={2} conferenceId={3} version={0} />,
    );
    expect(await screen.findByText("Abe Hart")).toBeInTheDocument();
    expect(screen.getByText("Bo Lane")).toBeInTheDocument();
    unmount();

    render(<AwardsPanel awardYears={[2027]} conferences={conferences} userProgramId={2} conferenceId={3} fixed version={0} />);
    expect(await screen.findByText("Bo Lane")).toBeInTheDocument();
    expect(screen.queryByText("Abe Hart")).toBeNull();
    expect(screen.queryByText("National")).toBeNull();
    expect(screen.queryByRole("combobox")).toBeNull();
  });

  it("offers a retry after a failed load", async () => {
    const awards = vi.spyOn(api, "awards").mockRejectedValueOnce("database error: busy").mockResolvedValueOnce([]);
    render(<AwardsPanel awardYears={[2027]} conferences={conferences} userProgramId={2} conferenceId={1} version={0} />);
    (await screen.findByRole("button", { name: "Retry awards" })).click();
    expect(await screen.findByText("No conference awards this season")).toBeInTheDocument();
    expect(awards).toHaveBeenCalledTimes(2);
  });
});
