import { fireEvent, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { api } from "../frame/api";
import type { CoachHistoryReply } from "./careerTypes";
import { CoachLink, CoachProfileProvider } from "./CoachProfile";

const history = (over: Partial<CoachHistoryReply>): CoachHistoryReply => ({
  name: "Al Moss", program_id: null, school: null, retired: false, yours: false, seasons: [], stops: [], honors: [], ...over,
});

afterEach(() => vi.restoreAllMocks());

function open(key = "a") {
  return render(
    <CoachProfileProvider navigationKey={key} version={0}>
      <CoachLink id={4}>Al Moss</CoachLink>
    </CoachProfileProvider>,
  );
}

describe("coach profile", () => {
  it.each([
    [{ retired: true }, "Retired"],
    [{}, "Unemployed"],
  ])("reads %o as %s, with no seasons", async (over, line) => {
    vi.spyOn(api, "coachHistory").mockResolvedValue(history(over));
    open();
    fireEvent.click(screen.getByRole("button", { name: "Al Moss" }));
    expect(await screen.findByText(line)).toBeInTheDocument();
    expect(screen.getByText("No completed seasons")).toBeInTheDocument();
    fireEvent.click(screen.getByRole("button", { name: "Close" }));
    expect(screen.queryByRole("dialog")).toBeNull();
  });

  it("retries after a failure and closes when the shell moves on", async () => {
    const load = vi.spyOn(api, "coachHistory").mockRejectedValueOnce("busy").mockResolvedValue(history({}));
    const view = open("a");
    fireEvent.click(screen.getByRole("button", { name: "Al Moss" }));
    fireEvent.click(await screen.findByRole("button", { name: "Retry" }));
    expect(await screen.findByText("Unemployed")).toBeInTheDocument();
    expect(load).toHaveBeenCalledTimes(2);
    view.rerender(
      <CoachProfileProvider navigationKey="b" version={0}>
        <CoachLink id={4}>Al Moss</CoachLink>
      </CoachProfileProvider>,
    );
    expect(screen.queryByRole("dialog")).toBeNull();
  });
});
