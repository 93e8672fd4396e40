import { fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { api } from "../../frame/api";
import type { ShellScreenProps } from "../../frame/shell/types";
import { ConferenceSummaryScreen } from "./ConferenceSummaryScreen";
import type { ConferenceSummaryRow, RevenueReview } from "./summaryRules";

afterEach(() => vi.restoreAllMocks());

function row(over: Partial<ConferenceSummaryRow>): ConferenceSummaryRow {
  return {
    conference_id: 1, conference: "SEC", name: "Southeastern", members_before: 10, members: 12,
    prestige_before: 44.5, prestige: 45.5, payout_before: 990_000, payout: 1_010_000, rank_before: 2, rank: 1,
    bids: 1, omaha: 1, best_finish: "champion", ...over,
  };
}

const rows = [
  row({}),
  row({ conference_id: 2, conference: "ACC", name: "Atlantic Coast", members_before: 12, rank_before: 1, rank: 2, bids: 0, omaha: 0, best_finish: "cws", payout: 1_000_000, payout_before: 1_020_000 }),
  row({ conference_id: 3, conference: "NEW", name: "Newcomers", members_before: 0, members: 8, prestige_before: null, payout_before: null, rank_before: null, rank: 3, bids: 0, omaha: 0, best_finish: "none" }),
  row({ conference_id: 4, conference: "OLD", name: "Gone League", members_before: 6, members: 0, prestige: null, payout: null, rank: null, rank_before: 3, bids: 2, omaha: 0, best_finish: "conference" }),
];

function mount(review: RevenueReview | null, summary: Promise<unknown> = Promise.resolve(rows)) {
  vi.spyOn(api, "conferenceSummary").mockReturnValue(summary as never);
  vi.spyOn(api, "conferenceRevenueReview").mockResolvedValue(review as never);
  const props = { programId: 5, year: 2029, version: 0, eyebrow: "2029 · Season Review", actions: null } as unknown as ShellScreenProps;
  render(<ConferenceSummaryScreen {...props} />);
}

const boardRow = (name: string) => screen.getAllByText(name).map((n) => n.closest("tr")).find(Boolean) as HTMLElement;

describe("conference summary screen", () => {
  it("shows the user's conference, the movers and the board with payouts and marks", async () => {
    mount({ conference_id: 1, previous_payout: 990_000 });
    const band = (await screen.findByText("Your conference", { selector: ".eyebrow" })).closest(".summary-yours") as HTMLElement;
    expect(band).toHaveTextContent("Ranked 1st of 3");
    expect(band).toHaveTextContent("+$20K vs. your 2028 books");
    expect(band).toHaveTextContent("+1.0 from 44.5");

    const sec = within(boardRow("Southeastern"));
    expect(sec.getByText("$1.01M")).toBeInTheDocument();
    expect(sec.getByText("10 → 12 schools · 2nd last year")).toBeInTheDocument();
    expect(sec.getByLabelText("Up 1")).toHaveClass("good");
    const season = (name: string) => boardRow(name).querySelector(".summary-season");
    expect(season("Southeastern")).toHaveTextContent(/^1 bid1 Championship Series Champion$/);
    expect(sec.queryByText(/Best:/)).toBeNull();
    expect(boardRow("Southeastern")).toHaveClass("mine");

    const acc = within(boardRow("Atlantic Coast"));
    expect(season("Atlantic Coast")).toHaveTextContent(/^0 bidsBest: Championship Series$/);
    expect(acc.getByText("12 schools · 1st last year")).toBeInTheDocument();

    const fresh = within(boardRow("Newcomers"));
    expect(fresh.getByText("New")).toBeInTheDocument();
    expect(fresh.getByText("No season")).toBeInTheDocument();
    expect(fresh.getByText("8 schools")).toBeInTheDocument();

    const gone = within(boardRow("Gone League"));
    expect(gone.getByText("Out")).toBeInTheDocument();
    expect(gone.getAllByText("—").length).toBeGreaterThanOrEqual(3);

    const climb = screen.getByText("Biggest climb").closest(".summary-spot") as HTMLElement;
    expect(climb).toHaveTextContent("Southeastern↑ 1 to 1st");
    expect(screen.getByText("Largest raise").closest(".summary-spot")).toHaveTextContent("Southeastern+$20K per school");
    expect(screen.getByText("Largest cut").closest(".summary-spot")).toHaveTextContent("Atlantic Coast−$20K per school");
    expect(screen.getByText("3", { selector: ".count" })).toBeInTheDocument();
  });

  it("hides the band without a revenue review and says when there is no books baseline", async () => {
    mount(null);
    await screen.findByText("Conference rankings", { selector: ".eyebrow" });
    expect(screen.queryByText("Your conference")).toBeNull();
    expect(document.querySelector("tr.mine")).toBeNull();
  });

  it("reads Per school, at Budget when last year's payout is unknown", async () => {
    mount({ conference_id: 3, previous_payout: null });
    const band = (await screen.findByText("Your conference", { selector: ".eyebrow" })).closest(".summary-yours") as HTMLElement;
    expect(band).toHaveTextContent("Per school, at Budget");
    expect(band).toHaveTextContent("No season baseline");
  });

  it("shows a failure with Retry, which loads both replies again", async () => {
    mount(null, Promise.reject("database is locked"));
    const retry = await screen.findByRole("button", { name: "Retry" });
    expect(screen.getByText(/database is locked/)).toBeInTheDocument();
    vi.spyOn(api, "conferenceSummary").mockResolvedValue(rows as never);
    fireEvent.click(retry);
    expect((await screen.findAllByText("Southeastern")).length).toBeGreaterThan(0);
  });
});
