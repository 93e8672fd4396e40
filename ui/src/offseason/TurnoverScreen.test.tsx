import { act, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { api } from "../frame/api";
import type { ProfileSeason } from "../controls/MiniProfile";
import type { ShellScreenProps } from "../frame/shell/types";
import { ToastProvider } from "../dialogs/toasts";
import { careerFigures } from "./CareerSummary";
import { player, rosterOf, shellProps } from "./testPlayers";
import { CutPlayersScreen, DepartingPlayersScreen, openSlots } from "./TurnoverScreen";

afterEach(() => vi.restoreAllMocks());
beforeEach(() => {
  vi.spyOn(api, "rushmoreCandidates").mockResolvedValue([]);
});

const figure = (label: string) => screen.getByText(label, { selector: ".stat .label" }).closest<HTMLElement>(".stat")!;

function show(Screen: typeof CutPlayersScreen, props: Partial<ShellScreenProps> = {}) {
  const roster = rosterOf([
    player("SS", { id: 1, first_name: "Ray", last_name: "Ortiz", class: "SR" }),
    player("C", { id: 2, first_name: "Al", last_name: "Chu", class: "JR", ovr: 48 }),
    player("LF", { id: 3, class: "IN" }),
    player("SP", { id: 4, class: "SR" }),
    player("CF", { id: 5, first_name: "Bo", last_name: "Zell", class: "SR" }),
  ]);
  render(
    <ToastProvider>
      <Screen {...shellProps({ roster, ...props })} />
    </ToastProvider>,
  );
}

describe("roster turnover", () => {
  it.each([
    [12, 22],
    [34, 0],
    [40, 0],
  ])("%i returning players leave %i open slots", (returning, open) => {
    expect(openSlots(returning)).toBe(open);
  });

  it("lists the seniors as departing with their career and honors", async () => {
    vi.spyOn(api, "playerProfile").mockResolvedValue({
      position: "SS",
      seasons: [
        { year: 2026, batting: { ab: 100, h: 30, doubles: 5, triples: 1, hr: 4, rbi: 20, bb: 10, hbp: 2, sf: 1 }, war: 1.2 },
        { year: 2027, batting: { ab: 200, h: 60, doubles: 10, triples: 0, hr: 8, rbi: 35, bb: 20, hbp: 0, sf: 3 }, war: 2.1 },
      ],
      honors: [
        { year: 2026, kind: "all_conference", conference: "AAC", team: 2 },
        { year: 2027, kind: "all_american", conference: null, team: 1 },
      ],
    });
    show(DepartingPlayersScreen);
    expect(screen.getByRole("heading", { name: "Departing Players" })).toBeInTheDocument();
    expect(within(figure("Departing")).getByText("3")).toBeInTheDocument();
    expect(within(figure("Returning")).getByText("2")).toBeInTheDocument();
    expect(within(figure("Open Slots")).getByText("32")).toBeInTheDocument();
    const panel = screen.getByRole("complementary");
    expect(within(panel).getByText("Graduating")).toHaveClass("status-chip");
    expect(await within(panel).findByText("Career · 2 seasons")).toBeInTheDocument();
    // 90 hits in 300 at-bats; on base (90 + 30 + 2) / (300 + 30 + 2 + 4); bases (90 + 15 + 2 + 36) / 300.
    expect(within(panel).getByText("AVG").nextSibling).toHaveTextContent(".300");
    expect(within(panel).getByText("OBP").nextSibling).toHaveTextContent(".363");
    expect(within(panel).getByText("SLG").nextSibling).toHaveTextContent(".477");
    expect(within(panel).getByText("WAR").nextSibling).toHaveTextContent("3.3");
    const honors = within(panel).getAllByRole("listitem").map((li) => li.textContent);
    expect(honors).toEqual(["2027 All-National", "2026 All-Conference"]);
  });

  it("ranks the seniors by their legacy at the school, the unlisted last", async () => {
    const candidates = vi.spyOn(api, "rushmoreCandidates").mockResolvedValue([
      { player_id: 4, score: 0.834 },
      { player_id: 5, score: 0.505 },
    ]);
    show(DepartingPlayersScreen);
    const legacy = (name: string) =>
      within(within(screen.getByRole("table")).getByText(name).closest("tr")!).getAllByRole("cell").at(-1)!;
    await waitFor(() => expect(legacy("Bo Zell")).toHaveTextContent("51#2"));
    expect(legacy("Ray Ortiz")).toHaveTextContent("—");
    // The shortstop leads by position; by legacy the listed center fielder does.
    fireEvent.click(screen.getByRole("button", { name: "Legacy" }));
    const names = screen.getAllByRole("row").slice(1).map((r) => r.querySelector(".cell-name")?.firstChild?.textContent);
    expect(names).toEqual(["Bo Zell", "Ray Ortiz"]);
    expect(candidates).toHaveBeenCalledTimes(1);
  });

  it("leaves the legacy column out when its list fails, keeping the seniors", async () => {
    const call = vi.spyOn(api, "rushmoreCandidates").mockRejectedValue("no such command");
    show(DepartingPlayersScreen);
    await waitFor(() => expect(call).toHaveBeenCalled());
    await act(async () => {});
    expect(within(screen.getByRole("table")).getByText("Ray Ortiz")).toBeInTheDocument();
    expect(screen.queryByRole("button", { name: "Legacy" })).toBeNull();
    expect(screen.queryByText("no such command")).toBeNull();
  });

  it("cuts a returning player after the confirmation, keeping the shell busy meanwhile", async () => {
    const busy: boolean[] = [];
    const onChange = vi.fn();
    let release!: () => void;
    const call = vi.spyOn(api, "releasePlayer").mockImplementation(() => new Promise((ok) => (release = () => ok(null))));
    show(CutPlayersScreen, { onBusyChange: (b) => busy.push(b), onChange });
    expect(screen.getByText("Cuts are optional and permanent. Each cut opens another roster slot for recruiting.")).toBeInTheDocument();
    // Returning hitters: the catcher and the incoming left fielder; the catcher comes first.
    const panel = screen.getByRole("complementary");
    fireEvent.click(within(panel).getByRole("button", { name: "Cut Player" }));
    fireEvent.click(within(panel).getByRole("button", { name: "Cut Al Chu" }));
    expect(busy).toEqual([true]);
    release();
    expect(await screen.findByText("Released Al Chu")).toBeInTheDocument();
    expect(screen.getByText("C · JR · 48 OVR")).toBeInTheDocument();
    expect(call).toHaveBeenCalledWith(2);
    await waitFor(() => expect(busy).toEqual([true, false]));
    expect(onChange).toHaveBeenCalledTimes(1);
  });

  it("shows the refusal beside the cut button", async () => {
    vi.spyOn(api, "releasePlayer").mockRejectedValue("players can only be released during roster turnover");
    show(CutPlayersScreen);
    const panel = screen.getByRole("complementary");
    fireEvent.click(within(panel).getByRole("button", { name: "Cut Player" }));
    fireEvent.click(within(panel).getByRole("button", { name: "Cut Al Chu" }));
    expect(await within(panel).findByText("players can only be released during roster turnover")).toBeInTheDocument();
  });

  it("says so when a group is empty", () => {
    render(
      <ToastProvider>
        <DepartingPlayersScreen {...shellProps({ roster: rosterOf([player("C", { class: "FR" })]) })} />
      </ToastProvider>,
    );
    expect(screen.getAllByText("No departing players")).toHaveLength(2);
  });
});

describe("career figures", () => {
  it("sums a pitcher's seasons into W-L, ERA, SO, IP, SV and WAR", () => {
    const seasons: ProfileSeason[] = [
      { year: 2026, pitching: { w: 3, l: 2, er: 10, outs: 90, so: 30, sv: 1 }, war: 0.5 },
      { year: 2027, pitching: { w: 5, l: 1, er: 8, outs: 91, so: 41, sv: 0 }, war: 1.0 },
    ];
    expect(careerFigures("RP", seasons)).toEqual([
      ["W-L", "8\u20133"],
      ["ERA", "2.69"],
      ["SO", "71"],
      ["IP", "60.1"],
      ["SV", "1"],
      ["WAR", "1.5"],
    ]);
  });
});
