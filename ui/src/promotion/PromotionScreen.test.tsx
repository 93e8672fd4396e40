import { fireEvent, render, screen, within } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { api } from "../frame/api";
import type { ShellScreenProps } from "../frame/shell/types";
import { PromotionScreen } from "./PromotionScreen";
import type { PromotionRow, PromotionsView } from "./promotionRules";

afterEach(() => vi.restoreAllMocks());

const props = { programId: 7, year: 2027, eyebrow: "2027 · Season Review", actions: null, version: 0 } as unknown as ShellScreenProps;

const row = (program_id: number, conf_rank: number, to: string, rpi_rank: number | null = 30): PromotionRow => ({
  program_id, school: `School ${program_id}`, conf_w: 30 - (conf_rank % 20), conf_l: conf_rank % 20, conf_rank, rpi_rank, to,
});

const tiers = (own: PromotionRow[]): PromotionsView["tiers"] => [
  { conference_id: 1, abbrev: "T1", name: "Tier 1", tier: 1, promoted: [], relegated: [row(3, 9, "T2"), row(4, 10, "T2", null)] },
  { conference_id: 2, abbrev: "T2", name: "Tier 2", tier: 2, promoted: own.filter((r) => r.to === "T1"), relegated: own.filter((r) => r.to === "T3") },
];

function mock(view: PromotionsView) {
  return vi.spyOn(api, "promotions").mockResolvedValue(view);
}

describe("PromotionScreen", () => {
  it("heads a promoted user's page with the move and lists every tier's movers", async () => {
    mock({ moving: 2, home: 2, tiers: tiers([row(7, 11, "T1", 22), row(8, 12, "T1"), row(9, 103, "T3")]) });
    render(<PromotionScreen {...props} />);
    const hero = await screen.findByRole("region", { name: "Your program" });
    expect(hero.classList.contains("up")).toBe(true);
    expect(within(hero).getByText("2027 · Tier 2")).toBeTruthy();
    expect(within(hero).getByRole("heading", { name: "Promoted to T1" })).toBeTruthy();
    expect(within(hero).getByText("11th in the T2 · 19-11")).toBeTruthy();
    expect(screen.getByText("Top 2 of each tier go up, bottom 2 go down. Conference record, then RPI. Moves take effect at Budget.")).toBeTruthy();
    expect(document.querySelector(".section .count")!.textContent).toBe("5");
    const board = screen.getByRole("table", { name: "Promotion and relegation" });
    const [, top, own] = within(board).getAllByRole("row");
    expect(own!.classList.contains("mine")).toBe(true);
    expect(top!.classList.contains("mine")).toBe(false);
    expect(within(top!).getAllByRole("cell")[1]!.textContent).toBe("—");
    // A mover without an RPI rank shows none.
    expect(within(top!).getByText("10th · 20-10")).toBeTruthy();
    expect(within(own!).getByText("103rd · 27-3 · RPI 30")).toBeTruthy();
    expect(within(own!).getByText("11th · 19-11 · RPI 22").closest("li")!.classList.contains("mine")).toBe(true);
  });

  it.each([
    ["relegated", [row(7, 8, "T3")], "Relegated to T3", "down", true],
    ["staying in a tier with moves", [row(5, 1, "T1")], "Staying in T2", "neutral", false],
  ])("heads the page of a user %s", async (_, own, heading, tone, rankLine) => {
    mock({ moving: 2, home: 2, tiers: tiers(own) });
    render(<PromotionScreen {...props} />);
    const hero = await screen.findByRole("region", { name: "Your program" });
    expect(within(hero).getByRole("heading", { name: heading })).toBeTruthy();
    expect(hero.classList.contains(tone)).toBe(true);
    expect(within(hero).queryByText(/ in the T2 · /) !== null).toBe(rankLine);
  });

  it("leaves the hero out when the user's tier has no moves, and shows an empty board with no moves at all", async () => {
    const spy = mock({ moving: 2, home: 5, tiers: tiers([]) });
    const { unmount } = render(<PromotionScreen {...props} />);
    await screen.findByRole("table", { name: "Promotion and relegation" });
    expect(screen.queryByRole("region", { name: "Your program" })).toBeNull();
    unmount();
    spy.mockResolvedValue({ moving: 1, home: null, tiers: [] });
    render(<PromotionScreen {...props} />);
    const board = await screen.findByRole("table", { name: "Promotion and relegation" });
    expect(within(board).getAllByRole("row")).toHaveLength(1);
    expect(document.querySelector(".section .count")!.textContent).toBe("0");
    expect(screen.getByText(/^Top 1 of each tier go up, bottom 1 go down/)).toBeTruthy();
  });

  it("shows a failed load with a retry that loads again", async () => {
    vi.spyOn(api, "promotions").mockRejectedValueOnce("no save is open").mockResolvedValue({ moving: 2, home: null, tiers: [] });
    render(<PromotionScreen {...props} />);
    expect(await screen.findByText("no save is open")).toBeTruthy();
    fireEvent.click(screen.getByRole("button", { name: "Retry" }));
    expect(await screen.findByRole("table", { name: "Promotion and relegation" })).toBeTruthy();
  });
});
