import { act, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { api } from "./api";
import { ConferenceLink, ConferenceLinkProvider } from "./ConferenceLink";
import type { PlayerProfileData } from "../controls/MiniProfile";
import { PlayerLink, ProfileProvider } from "./ProfileProvider";
import { ProgramLink, ProgramLinkProvider } from "./ProgramLink";
import { SchoolDirectory } from "./school";

afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
});

const profile: PlayerProfileData = {
  id: 7,
  first_name: "Cade",
  last_name: "Ruiz",
  position: "SP",
  playing: null,
  class: "JR",
  status: "rostered",
  bats: "R",
  throws: "L",
  hometown: "Tulsa",
  home_state: "OK",
  potential: "B+",
  ovr: 64,
  ratings: [55, 70, 61, 58, 49],
  program: { id: 3, school: "Oklahoma", colors: { primary: "#841617", secondary: "#FDF9D8" } },
  seasons: [{ year: 2027, pitching: { outs: 200, er: 20, so: 71, w: 7, l: 3 } }],
};

function hover(name: string) {
  fireEvent.pointerEnter(screen.getByRole("button", { name }));
  act(() => vi.advanceTimersByTime(280));
}

describe("player links", () => {
  it("show the mini profile after 280 ms and open the profile dialog on click", async () => {
    vi.useFakeTimers();
    vi.spyOn(api, "playerProfile").mockResolvedValue(profile);
    const Dialog = vi.fn(({ id }: { id: number }) => <div role="dialog">Profile {id}</div>);
    render(
      <ProfileProvider version={1} navigationKey="home" dialog={Dialog}>
        <PlayerLink id={7}>Cade Ruiz</PlayerLink>
      </ProfileProvider>,
    );
    fireEvent.pointerEnter(screen.getByRole("button", { name: "Cade Ruiz" }));
    act(() => vi.advanceTimersByTime(279));
    expect(screen.queryByRole("tooltip")).toBeNull();
    act(() => vi.advanceTimersByTime(1));
    expect(screen.getByRole("tooltip")).toHaveTextContent("Loading player…");
    await act(async () => {});
    const card = screen.getByRole("tooltip");
    expect(card).toHaveTextContent("Oklahoma");
    expect(card).toHaveTextContent("SP · JR · B/T R/L");
    expect(card).toHaveTextContent("2027 season");
    expect(card).toHaveTextContent("7–3");
    expect(card).toHaveTextContent("2.70");
    expect(card).toHaveTextContent("66.2");

    fireEvent.click(screen.getByRole("button", { name: "Cade Ruiz" }));
    expect(screen.queryByRole("tooltip")).toBeNull();
    expect(screen.getByRole("dialog")).toHaveTextContent("Profile 7");
  });

  it("asks again after a failed load, and caches a good one until the version changes", async () => {
    vi.useFakeTimers();
    const load = vi.spyOn(api, "playerProfile").mockRejectedValueOnce("no player 7").mockResolvedValue(profile);
    const view = render(
      <ProfileProvider version={1} navigationKey="home">
        <PlayerLink id={7}>Cade Ruiz</PlayerLink>
      </ProfileProvider>,
    );
    hover("Cade Ruiz");
    await act(async () => {});
    expect(screen.getByRole("tooltip")).toHaveTextContent("Profile unavailable. Click the name to try again.");
    fireEvent.blur(screen.getByRole("button", { name: "Cade Ruiz" }));
    hover("Cade Ruiz");
    await act(async () => {});
    expect(screen.getByRole("tooltip")).toHaveTextContent("Cade Ruiz");
    fireEvent.blur(screen.getByRole("button", { name: "Cade Ruiz" }));
    hover("Cade Ruiz");
    await act(async () => {});
    expect(load).toHaveBeenCalledTimes(2);

    view.rerender(
      <ProfileProvider version={2} navigationKey="home">
        <PlayerLink id={7}>Cade Ruiz</PlayerLink>
      </ProfileProvider>,
    );
    hover("Cade Ruiz");
    await act(async () => {});
    expect(load).toHaveBeenCalledTimes(3);
  });

  it("show no hover card while previews are off", () => {
    vi.useFakeTimers();
    const load = vi.spyOn(api, "playerProfile");
    render(
      <ProfileProvider version={1} navigationKey="recruiting" previews={false}>
        <PlayerLink id={7}>Cade Ruiz</PlayerLink>
      </ProfileProvider>,
    );
    hover("Cade Ruiz");
    expect(screen.queryByRole("tooltip")).toBeNull();
    expect(load).not.toHaveBeenCalled();
  });
});

describe("program and conference links", () => {
  it("a program link shows the school mark and calls the opener without bubbling", () => {
    const open = vi.fn();
    const rowClick = vi.fn();
    render(
      <SchoolDirectory schools={[{ id: 3, school: "Oklahoma", colors: { primary: "#841617", secondary: "#FDF9D8" } }]}>
        <ProgramLinkProvider open={open} canOpen={() => true}>
          <div onClick={rowClick}>
            <ProgramLink id={3}>Oklahoma</ProgramLink>
          </div>
        </ProgramLinkProvider>
      </SchoolDirectory>,
    );
    const link = screen.getByRole("button", { name: "Oklahoma" });
    expect(link.querySelector(".school-swatch.sm")).not.toBeNull();
    fireEvent.click(link);
    expect(open).toHaveBeenCalledWith(3);
    expect(rowClick).not.toHaveBeenCalled();
  });

  it("a program name is plain text, with its mark, while there is no page to open", () => {
    const schools = [{ id: 3, school: "Oklahoma", colors: { primary: "#841617", secondary: "#FDF9D8" } }];
    const { container, rerender } = render(
      <SchoolDirectory schools={schools}>
        <ProgramLinkProvider open={vi.fn()} canOpen={() => false}>
          <ProgramLink id={3}>Oklahoma</ProgramLink>
        </ProgramLinkProvider>
      </SchoolDirectory>,
    );
    expect(screen.queryByRole("button")).toBeNull();
    expect(screen.getByText("Oklahoma")).toBeInTheDocument();
    expect(container.querySelector(".school-swatch.sm")).not.toBeNull();
    rerender(<ProgramLink id={3}>Oklahoma</ProgramLink>);
    expect(screen.queryByRole("button")).toBeNull();
  });

  it("a conference name without an opener is plain text", () => {
    const open = vi.fn();
    const { rerender } = render(<ConferenceLink conference="SEC" />);
    expect(screen.queryByRole("button")).toBeNull();
    expect(screen.getByText("SEC")).toBeInTheDocument();
    rerender(
      <ConferenceLinkProvider open={open}>
        <ConferenceLink conference="SEC" conferenceId={4} />
      </ConferenceLinkProvider>,
    );
    fireEvent.click(screen.getByRole("button", { name: "SEC" }));
    expect(screen.getByRole("button")).toHaveAttribute("title", "View SEC conference");
    expect(open).toHaveBeenCalledWith(4);
  });
});
