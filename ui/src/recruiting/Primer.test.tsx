import { render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, describe, expect, it, vi } from "vitest";
import { api } from "../frame/api";
import { Primer, primerSeen } from "./Primer";
import { sampleSchools } from "./PrimerArt";
import type { ProgramListing } from "./types";

afterEach(() => vi.restoreAllMocks());

const colors = { primary: "#112233", secondary: "#ffffff" };
const program = (id: number, conference: string, prestige: number): ProgramListing => ({
  id,
  school: `School ${id}`,
  conference,
  prestige,
  colors,
});

describe("primers", () => {
  it("picks the user's conference rivals by prestige first, then the rest", () => {
    const programs = [program(1, "A", 50), program(2, "B", 90), program(3, "A", 40), program(4, "A", 70), program(5, "B", 80)];
    expect(sampleSchools(programs, 1)?.map((s) => [s.school, s.open])).toEqual([
      ["School 4", 2],
      ["School 3", 1],
      ["School 2", 3],
    ]);
    expect(sampleSchools(programs.slice(0, 3), 1)).toBeNull();
  });

  it("works without local storage and without enough schools for its illustrations", async () => {
    vi.spyOn(Storage.prototype, "getItem").mockImplementation(() => {
      throw new Error("denied");
    });
    vi.spyOn(Storage.prototype, "setItem").mockImplementation(() => {
      throw new Error("denied");
    });
    vi.spyOn(api, "listPrograms").mockResolvedValue([program(1, "A", 1), program(2, "A", 2)] as never);
    expect(primerSeen("signing")).toBe(false);
    const onClose = vi.fn();
    render(<Primer kind="signing" programId={1} finishLabel="Done" onClose={onClose} />);
    expect(screen.getByText("How Signing Day works · 1/5")).toBeTruthy();
    for (let n = 0; n < 4; n++) await userEvent.click(screen.getByRole("button", { name: "Next" }));
    expect(screen.getByRole("heading", { name: "Save Your Spots" })).toBeTruthy();
    expect(document.querySelector(".primer-art")).toBeNull();
    await userEvent.click(screen.getByRole("button", { name: "Done" }));
    expect(onClose).toHaveBeenCalledOnce();
  });
});
