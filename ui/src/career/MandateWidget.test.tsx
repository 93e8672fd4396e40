import { render, screen } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { api } from "../frame/api";
import { renameTerms } from "../frame/naming";
import type { Mandate } from "./careerTypes";
import { MandateWidget } from "./MandateWidget";

const base: Mandate = {
  goal: { kind: "omaha", rpi: 8 }, expectation: 80, rpi: null, pace: null, security: 20, status: "hot_seat", seasons: 3, grace: 0, firing: true,
};

afterEach(() => vi.restoreAllMocks());

describe("mandate widget", () => {
  it("leaves out the Now block before any game and keeps the goal's RPI rank", async () => {
    vi.spyOn(api, "mandate").mockResolvedValue(base);
    render(<MandateWidget version={0} />);
    expect(await screen.findByText(renameTerms("Reach Omaha"))).toBeInTheDocument();
    expect(screen.getByText("RPI top 8")).toBeInTheDocument();
    expect(screen.queryByText("Now")).toBeNull();
    expect(screen.getByText("Hot Seat")).toHaveClass("bad");
    expect(screen.getByText("Season 3")).toBeInTheDocument();
  });

  it("shows the pace once the season has a rank", async () => {
    vi.spyOn(api, "mandate").mockResolvedValue({ ...base, goal: { kind: "rpi", rpi: 40 }, rpi: 21, pace: "behind", firing: false });
    render(<MandateWidget version={0} />);
    expect(await screen.findByText("RPI 21st")).toBeInTheDocument();
    expect(screen.getByText("Behind")).toHaveClass("bad");
    expect(screen.queryByText("RPI top 40")).toBeNull();
    expect(screen.getByText("Firing off")).toBeInTheDocument();
  });

  it("hides itself when the command fails", async () => {
    const call = vi.spyOn(api, "mandate").mockRejectedValue("no mandate");
    const { container } = render(<MandateWidget version={0} />);
    await vi.waitFor(() => expect(call).toHaveBeenCalled());
    expect(container).toBeEmptyDOMElement();
  });
});
