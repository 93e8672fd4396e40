import { render, screen, waitFor } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { api } from "../frame/api";
import { OvrHistoryChart } from "./OvrHistoryChart";

afterEach(() => vi.restoreAllMocks());

describe("OVR by season", () => {
  it("draws nothing with one point and the bars from two, the last one lit", async () => {
    const history = vi.spyOn(api, "playerHistory").mockResolvedValueOnce([{ year: 2027, ovr: 60 }]);
    const { container, rerender } = render(<OvrHistoryChart playerId={1} />);
    await waitFor(() => expect(history).toHaveBeenCalledTimes(1));
    expect(container).toBeEmptyDOMElement();

    history.mockResolvedValueOnce([
      { year: 2027, ovr: 60 },
      { year: 2028, ovr: 85 },
    ]);
    rerender(<OvrHistoryChart playerId={2} />);
    const chart = await screen.findByRole("img", { name: "OVR by season: 60, 85" });
    const bars = chart.querySelectorAll("rect");
    expect(bars[bars.length - 1]).toHaveAttribute("fill", "var(--team-accent)");
    expect(screen.getByText("OVR by season")).toBeInTheDocument();
  });

  it("draws nothing when the history cannot be loaded, and never another player's bars", async () => {
    const history = vi.spyOn(api, "playerHistory").mockResolvedValueOnce([
      { year: 2027, ovr: 60 },
      { year: 2028, ovr: 64 },
    ]);
    const { container, rerender } = render(<OvrHistoryChart playerId={1} />);
    await screen.findByRole("img");
    history.mockRejectedValueOnce("no save is open");
    rerender(<OvrHistoryChart playerId={2} />);
    expect(container).toBeEmptyDOMElement();
    await waitFor(() => expect(history).toHaveBeenCalledTimes(2));
    expect(container).toBeEmptyDOMElement();
  });
});
