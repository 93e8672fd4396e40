import { act, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { api } from "../frame/api";
import type { ShellScreenProps } from "../frame/shell/types";
import { ToastProvider } from "../dialogs/toasts";
import { BudgetScreen, FinancesScreen } from "./BudgetScreen";
import type { BudgetView } from "./budgetView";
import { SET_DELAY_MS } from "./useAllocationSliders";
import { books, budgetView, coach, facility } from "./testBudget";
import { shellProps } from "../offseason/testPlayers";

afterEach(() => vi.restoreAllMocks());

const wait = (ms: number) => act(() => new Promise((ok) => setTimeout(ok, ms)));

function show(view: BudgetView, Screen = BudgetScreen, props: Partial<ShellScreenProps> = {}) {
  const load = vi.spyOn(api, "budget").mockResolvedValue(view);
  const forecast = vi.spyOn(api, "allocationForecast").mockResolvedValue({ development_input: 31, bonus_pitches: 0, bonus_scouts: 0 });
  const set = vi.spyOn(api, "setAllocation").mockImplementation(async (development, recruiting) => ({
    ...view,
    current: { ...view.current!, development, recruiting },
  }));
  const ui = (p: Partial<ShellScreenProps>) => (
    <ToastProvider>
      <Screen {...shellProps({ eyebrow: "2027 · Budget", ...props, ...p })} />
    </ToastProvider>
  );
  const { rerender } = render(ui({}));
  return { load, forecast, set, rerender: (p: Partial<ShellScreenProps>) => rerender(ui(p)) };
}

const more = () => screen.getByRole("button", { name: "More player development" });
const section = (label: string) => screen.getByText(label, { selector: ".section-head .eyebrow" }).closest<HTMLElement>("section")!;

describe("Budget screen", () => {
  it("before the first books shows the reserves and the facilities, staff and boosters only", async () => {
    const { forecast, set } = show(budgetView({ current: null, reserves: 2_000_000 }));
    expect(await screen.findByText("First books close after the season")).toBeInTheDocument();
    expect(screen.getByText("$2.00M")).toBeInTheDocument();
    for (const label of ["Facilities", "Staff", "Boosters"]) expect(section(label)).toBeInTheDocument();
    for (const label of ["Programs", "By season", "Revenue", "Fixed costs"]) {
      expect(screen.queryByText(label, { selector: ".section-head .eyebrow" })).toBeNull();
    }
    expect(screen.queryByRole("slider")).toBeNull();
    expect(forecast).not.toHaveBeenCalled();
    expect(set).not.toHaveBeenCalled();
  });

  it.each([
    ["names last year's amounts", books(2026, { development: 400_000, recruiting: 150_000 }), "Last year the program set $400K for development and $150K for recruiting."],
    ["has no last year to name when nothing was set then", books(2026), null],
    ["has no last year to name before any", null, null],
  ])("says nothing is set while both sliders rest at zero, and %s", async (_, previous, last) => {
    show(budgetView({ previous }));
    await screen.findByRole("slider", { name: "Player development" });
    const note = within(section("Programs")).getByRole("note");
    expect(note).toHaveTextContent("Nothing is set for player development or recruiting this year.");
    if (last) expect(note).toHaveTextContent(last);
    else expect(note).not.toHaveTextContent("Last year");
    fireEvent.pointerDown(more(), { button: 0 });
    fireEvent.pointerUp(more());
    expect(within(section("Programs")).queryByRole("note")).toBeNull();
  });

  it("says nothing of an empty allocation on the read-only Finances page", async () => {
    show(budgetView(), FinancesScreen);
    await screen.findByRole("slider", { name: "Player development" });
    expect(within(section("Programs")).queryByRole("note")).toBeNull();
  });

  it("sends no allocation past the reserves, and one once the sliders are back within reach", async () => {
    const dirty: boolean[] = [];
    const { set, forecast } = show(budgetView({ reserves: 50_000 }), BudgetScreen, { onBudgetDirty: (d) => dirty.push(d) });
    await screen.findByRole("slider", { name: "Player development" });
    for (let i = 0; i < 3; i++) fireEvent.pointerDown(more(), { button: 0 });
    fireEvent.pointerUp(more());
    expect(within(section("Programs")).getByText("Short $25K")).toBeInTheDocument();
    expect(screen.getByText("Left", { selector: ".budget-flow-head .eyebrow" }).parentElement).toHaveTextContent("Left \u2212$25K");
    await wait(SET_DELAY_MS + 100);
    expect(set).not.toHaveBeenCalled();
    expect(forecast).toHaveBeenLastCalledWith(75_000, 0);
    expect(screen.getByText("Development rating").closest(".budget-effect")).toHaveTextContent("Development rating 31+11");
    expect(dirty).toContain(true);

    fireEvent.pointerDown(screen.getByRole("button", { name: "Less player development" }), { button: 0 });
    fireEvent.pointerUp(screen.getByRole("button", { name: "Less player development" }));
    await waitFor(() => expect(set).toHaveBeenCalledTimes(1));
    expect(set).toHaveBeenCalledWith(50_000, 0);
  });

  it("keeps unset slider values through a reload of the view", async () => {
    const { load, rerender } = show(budgetView({ reserves: 5_000_000 }));
    vi.spyOn(api, "setAllocation").mockImplementation(() => new Promise(() => {}));
    await screen.findByRole("slider", { name: "Player development" });
    fireEvent.pointerDown(more(), { button: 0 });
    fireEvent.pointerUp(more());
    rerender({ version: 1 });
    await waitFor(() => expect(load).toHaveBeenCalledTimes(2));
    await wait(50);
    expect(screen.getByRole("slider", { name: "Player development" })).toHaveValue("25000");
  });

  it("offers builds the reserves can pay for, and shows what the others are short", async () => {
    const next = (level: number, cost: number) => ({
      level, cost, ready_year: 2028, upkeep: 60_000, capacity: null, effect: { growth: null, appeal: 3 * level, ticket: null },
      new_fans: null, gain: null, payback_seasons: null,
    });
    show(
      budgetView({
        reserves: 1_000_000,
        facilities: [
          facility("stadium", { capacity: 2_500, building: [3, 2029] }),
          facility("clubhouse", { label: "Clubhouse", next: next(3, 600_000) }),
          facility("indoor", { label: "Indoor", next: next(3, 1_500_000) }),
        ],
      }),
    );
    await screen.findByText("Facilities", { selector: ".section-head .eyebrow" });
    const row = (label: string) => within(section("Facilities")).getAllByRole("row").find((r) => r.textContent?.includes(label))!;
    expect(within(row("Indoor")).getByText("Short $500K")).toBeInTheDocument();
    expect(within(row("Indoor")).queryByRole("button")).toBeNull();
    expect(within(row("stadium")).getByText("Building")).toBeInTheDocument();
    expect(within(row("stadium")).queryByRole("button")).toBeNull();
    expect(within(section("Facilities")).getByText("1 affordable · $1.00M to spend")).toBeInTheDocument();

    const build = vi.spyOn(api, "startProject").mockResolvedValue(
      budgetView({ facilities: [facility("clubhouse", { label: "Clubhouse", level: 2, building: [3, 2028] })] }),
    );
    fireEvent.pointerEnter(within(row("Clubhouse")).getByRole("button").parentElement!);
    expect(screen.getByText("Left if built")).toBeInTheDocument();
    fireEvent.click(within(row("Clubhouse")).getByRole("button", { name: "Build L3 · $600K" }));
    fireEvent.click(screen.getByRole("button", { name: "Build for $600K" }));
    const toast = (await screen.findByText("Clubhouse: level 3 under way")).closest(".toast");
    expect(toast).toHaveTextContent("Opens 2028");
    expect(build).toHaveBeenCalledWith("clubhouse");
  });

  it("keeps a full staff from hiring and the head coach from being released", async () => {
    const staff = [coach(1, "head"), ...[2, 3, 4, 5, 6].map((id) => coach(id, "assistant"))];
    show(budgetView({ staff }));
    vi.spyOn(api, "coachMarket").mockResolvedValue([coach(9, "assistant", { dev_change: 2 })]);
    const panel = await waitFor(() => section("Staff"));
    const rows = within(panel).getAllByRole("row").slice(1);
    expect(within(rows[0]!).queryByRole("button")).toBeNull();
    expect(within(rows[1]!).getByRole("button", { name: "Release" })).toBeInTheDocument();
    expect(within(panel).queryByText(/open spot/)).toBeNull();
    fireEvent.click(within(panel).getByRole("button", { name: /^Market/ }));
    const hire = await within(panel).findByRole("button", { name: "Hire" });
    expect(hire).toBeDisabled();
    expect(hire).toHaveAttribute("title", "Staff full");
  });

  it("reads the same books without a way to change them as Finances", async () => {
    show(
      budgetView({
        facilities: [facility("clubhouse", { next: { level: 3, cost: 10, ready_year: 2028, upkeep: 1, capacity: null, effect: { growth: null, appeal: 9, ticket: null }, new_fans: null, gain: null, payback_seasons: null } })],
        current: books(2027, { development: 100_000 }),
      }),
      FinancesScreen,
    );
    expect(await screen.findByRole("heading", { name: "Finances" })).toBeInTheDocument();
    expect(screen.getByRole("slider", { name: "Player development" })).toBeDisabled();
    expect(screen.queryByRole("button", { name: "More player development" })).toBeNull();
    expect(screen.queryByRole("button", { name: /^Build|^Renovate|^Release/ })).toBeNull();
    expect(within(section("Facilities")).queryByText(/affordable/)).toBeNull();
  });
});
