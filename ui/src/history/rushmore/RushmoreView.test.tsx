import { act, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { api } from "../../frame/api";
import type { HistoryViewProps } from "../historyTypes";
import { RushmoreView } from "./RushmoreView";
import type { Mountain } from "./rushmoreTypes";
import { face, mountain } from "./testFaces";

afterEach(() => vi.restoreAllMocks());

const props: HistoryViewProps = {
  meta: {
    years: [2032, 2031],
    award_years: [2032],
    conferences: [
      { id: 1, name: "Coastal", abbrev: "CST" },
      { id: 2, name: "Prairie", abbrev: "PRA" },
    ],
    programs: [
      { id: 10, school: "Lakeside" },
      { id: 11, school: "Hillcrest" },
    ],
  },
  programId: 10,
  school: "Lakeside",
  conferenceId: 2,
  version: 1,
};

const ruiz = face(1, "Cade Ruiz", { picked_by: "Pat Rowan" });
const chu = face(2, "Al Chu");
const zell = face(3, "Bo Zell", { score: 0.41, war: 2.1, seasons: 1, qualified: false });
const ortiz = face(4, "Ray Ortiz", { score: 0.5 });

const place = (n: number) => screen.getByRole("article", { name: `Place ${n}` });

describe("Rushmore view", () => {
  it("starts on the national mountain and follows the chosen scope", async () => {
    const call = vi.spyOn(api, "rushmore").mockResolvedValue(
      mountain({
        faces: [chu],
        next: [ortiz],
        events: [
          { year: 2033, player_id: 1, name: "Cade Ruiz", school: "Lakeside", replaced_id: 2, replaced: "Al Chu", picked_by: "Pat Rowan" },
          { year: 2032, player_id: 2, name: "Al Chu", school: "", replaced_id: null, replaced: null, picked_by: null },
        ],
      }),
    );
    render(<RushmoreView {...props} />);
    expect(await screen.findByText("National · Mount Rushmore")).toBeInTheDocument();
    expect(call).toHaveBeenLastCalledWith({ kind: "national" });
    const next = within(screen.getByRole("table"));
    expect(next.getByText("Ray Ortiz").closest("tr")).toHaveTextContent("1Ray Ortiz8.4 WAR");
    const log = screen.getAllByRole("listitem").filter((li) => li.closest(".rushmore-log"));
    expect(log.map((li) => li.textContent)).toEqual([
      "2033 Cade Ruiz · Lakeside replaces Al Chu · Coach's pick · Pat Rowan",
      "2032 Al Chu",
    ]);

    fireEvent.click(screen.getByRole("button", { name: "Conference" }));
    await screen.findByText("Prairie · Mount Rushmore");
    expect(call).toHaveBeenLastCalledWith({ kind: "conference", id: 2 });
    fireEvent.click(screen.getByRole("button", { name: "Program" }));
    await screen.findByText("Lakeside · Mount Rushmore");
    expect(call).toHaveBeenLastCalledWith({ kind: "program", id: 10 });
  });

  it("shows a failed load with Retry, and the empty states", async () => {
    const call = vi.spyOn(api, "rushmore").mockRejectedValueOnce("no save is open");
    call.mockResolvedValueOnce(mountain({ seasons: 1 }));
    render(<RushmoreView {...props} />);
    fireEvent.click(await screen.findByRole("button", { name: "Retry" }));
    expect(await screen.findByText("Nobody else has met the bar")).toBeInTheDocument();
    expect(screen.getByText("Nothing carved yet")).toBeInTheDocument();
    expect(screen.getByText(/The first arrive after two seasons/)).toBeInTheDocument();
    expect(screen.queryByText("no save is open")).toBeNull();
  });

  it("drops the finished-careers note once two seasons are closed", async () => {
    vi.spyOn(api, "rushmore").mockResolvedValue(mountain({ seasons: 2 }));
    render(<RushmoreView {...props} />);
    await screen.findByText("Nothing carved yet");
    expect(screen.queryByText(/The first arrive after two seasons/)).toBeNull();
  });

  it("resets a picked face and reloads; a refused reset shows above the mountain", async () => {
    const call = vi.spyOn(api, "rushmore").mockResolvedValue(mountain({ faces: [ruiz], editable: true }));
    const unpick = vi.spyOn(api, "rushmoreUnpick").mockRejectedValueOnce("that face wasn't picked").mockResolvedValueOnce(null);
    render(<RushmoreView {...props} />);
    fireEvent.click(await within(await screen.findByRole("article", { name: "Place 1" })).findByRole("button", { name: "Reset" }));
    expect(await screen.findByText("that face wasn't picked")).toBeInTheDocument();
    expect(place(1)).toHaveTextContent("Cade Ruiz");
    fireEvent.click(within(place(1)).getByRole("button", { name: "Reset" }));
    await waitFor(() => expect(call).toHaveBeenCalledTimes(2));
    expect(unpick).toHaveBeenLastCalledWith(1);
    expect(await screen.findByRole("article", { name: "Place 1" })).toHaveTextContent("Cade Ruiz");
    expect(screen.queryByText("that face wasn't picked")).toBeNull();
  });
});

describe("face picker", () => {
  async function openPicker(reply: Mountain, button: { place: number; name: string }) {
    vi.spyOn(api, "rushmore").mockResolvedValue(reply);
    render(<RushmoreView {...props} />);
    const card = await screen.findByRole("article", { name: `Place ${button.place}` });
    fireEvent.click(within(card).getByRole("button", { name: button.name }));
    return within(await screen.findByRole("dialog", { name: "Pick a face" }));
  }

  it("lists the candidates off the mountain, searches them and counts what it lists", async () => {
    vi.spyOn(api, "rushmoreCandidates").mockResolvedValue([ruiz, chu, zell, ortiz]);
    const dialog = await openPicker(mountain({ faces: [ruiz, chu], editable: true }), { place: 3, name: "Pick" });
    expect(dialog.getByRole("heading")).toHaveTextContent("Pick a Face");
    const eligible = () => dialog.getByText("eligible", { exact: false });
    await waitFor(() => expect(eligible()).toHaveTextContent("2 eligible"));
    // Faces already carved are not offered; an unqualified one is.
    expect(dialog.queryByText("Cade Ruiz")).toBeNull();
    expect(dialog.getByText("Bo Zell")).toBeInTheDocument();
    fireEvent.change(dialog.getByRole("searchbox", { name: "Player" }), { target: { value: "  ORT " } });
    expect(eligible()).toHaveTextContent("1 eligible");
    expect(dialog.queryByText("Bo Zell")).toBeNull();
    fireEvent.change(dialog.getByRole("searchbox", { name: "Player" }), { target: { value: "nobody" } });
    expect(dialog.getByText("No finished careers here yet")).toBeInTheDocument();
  });

  it("carves once, keeps the dialog open on a refusal and closes on success", async () => {
    vi.spyOn(api, "rushmoreCandidates").mockResolvedValue([zell, ortiz]);
    const dialog = await openPicker(mountain({ faces: [ruiz, chu, face(5, "Ty Moss"), face(6, "Ed Lane")], editable: true }), {
      place: 2,
      name: "Replace",
    });
    expect(dialog.getByRole("heading")).toHaveTextContent("Replace Al Chu");
    let refuse!: (e: string) => void;
    const pick = vi
      .spyOn(api, "rushmorePick")
      .mockImplementationOnce(() => new Promise((_, no) => (refuse = no)))
      .mockResolvedValueOnce(null);
    const carve = (name: string) =>
      within(dialog.getByText(name).closest("tr")!).getByRole("button", { name: "Carve" });
    fireEvent.click(await waitFor(() => carve("Bo Zell")));
    // Every Carve waits while one pick runs.
    expect(carve("Ray Ortiz")).toBeDisabled();
    fireEvent.click(carve("Ray Ortiz"));
    expect(pick).toHaveBeenCalledTimes(1);
    expect(pick).toHaveBeenCalledWith(3, 2);
    await act(async () => refuse("he didn't finish a career here"));
    expect(dialog.getByText("he didn't finish a career here")).toBeInTheDocument();
    expect(carve("Ray Ortiz")).toBeEnabled();

    const reloads = vi.mocked(api.rushmore).mock.calls.length;
    fireEvent.click(carve("Ray Ortiz"));
    await waitFor(() => expect(screen.queryByRole("dialog")).toBeNull());
    expect(pick).toHaveBeenLastCalledWith(4, 2);
    await waitFor(() => expect(vi.mocked(api.rushmore).mock.calls.length).toBe(reloads + 1));
  });

  it("shows a failed candidate list inside the dialog", async () => {
    vi.spyOn(api, "rushmoreCandidates").mockRejectedValue("choose a program first");
    const dialog = await openPicker(mountain({ editable: true }), { place: 1, name: "Pick" });
    expect(await dialog.findByText("choose a program first")).toBeInTheDocument();
    expect(dialog.queryByLabelText("Loading")).toBeNull();
  });
});
