import { render, screen } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { api } from "../../frame/api";
import { ProgramMountain } from "./ProgramMountain";
import { face, mountain } from "./testFaces";

afterEach(() => vi.restoreAllMocks());

describe("program history mountain", () => {
  it("shows the compact mountain of the program once it has a face", async () => {
    const call = vi.spyOn(api, "rushmore").mockResolvedValue(mountain({ faces: [face(1, "Cade Ruiz")] }));
    render(<ProgramMountain programId={10} school="Lakeside" version={1} />);
    expect(await screen.findByText("Lakeside · Mount Rushmore")).toBeInTheDocument();
    expect(call).toHaveBeenCalledWith({ kind: "program", id: 10 });
    expect(screen.getAllByRole("article")).toHaveLength(4);
    expect(screen.queryByRole("button", { name: /^(Pick|Replace|Reset)$/ })).toBeNull();
  });

  it.each([
    ["an empty mountain", () => Promise.resolve(mountain())],
    ["a failed load", () => Promise.reject("no save is open")],
  ])("shows nothing for %s", async (_, reply) => {
    const call = vi.spyOn(api, "rushmore").mockImplementation(reply);
    const { container } = render(<ProgramMountain programId={10} school="Lakeside" version={1} />);
    await vi.waitFor(() => expect(call).toHaveBeenCalled());
    await new Promise((ok) => setTimeout(ok, 0));
    expect(container).toBeEmptyDOMElement();
  });
});
