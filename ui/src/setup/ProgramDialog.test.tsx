import { fireEvent, render, screen } from "@testing-library/react";
import { describe, expect, it, vi } from "vitest";
import { formOf, programProblems, ProgramDialog } from "./ProgramDialog";
import { testUniverse } from "./testUniverse";

const avon = testUniverse().programs[0]!;
const others = ["Bexley", "Canton"];

describe("programProblems", () => {
  it.each([
    [{}, []],
    [{ city: "  " }, ["Missing city"]],
    [{ school: "", state: "" }, ["Missing school, state"]],
    [{ school: " bexley " }, ["bexley is already in the universe"]],
    [{ lat: "" }, ["Latitude runs −90 to 90"]],
    [{ lat: "90.5" }, ["Latitude runs −90 to 90"]],
    [{ lat: "-90" }, []],
    [{ lon: "north" }, ["Longitude runs −180 to 180"]],
    [{ prestige: "-1" }, ["Prestige runs 0–99"]],
    [{ prestige: "ab" }, ["Prestige runs 0–99"]],
    [{ prestige: "" }, ["Prestige runs 0–99"]],
    [{ prestige: "99" }, []],
    [{ primary: "1F3A68" }, ["Colors are #rrggbb"]],
    [{ secondary: "#abcdeg" }, ["Colors are #rrggbb"]],
    [{ secondary: "#abcdef" }, []],
  ] as const)("%o lists %o", (patch, expected) => {
    expect(programProblems({ ...formOf(avon), ...patch }, others)).toEqual(expected);
  });
});

describe("ProgramDialog", () => {
  it("saves the trimmed texts, numbers and upper-case colours of the program it started from", () => {
    const onSave = vi.fn();
    render(<ProgramDialog program={avon} otherSchools={others} onSave={onSave} onClose={() => {}} />);
    expect(screen.getByRole("dialog", { name: "Edit Avon" })).toBeInTheDocument();
    fireEvent.change(screen.getByLabelText("School"), { target: { value: "  Avon Lake " } });
    fireEvent.change(screen.getByLabelText("Prestige"), { target: { value: "77" } });
    fireEvent.change(screen.getByLabelText("Latitude"), { target: { value: "41.5" } });
    fireEvent.change(screen.getByLabelText("Primary"), { target: { value: "#aa00cc" } });
    expect(screen.getByRole("heading")).toHaveTextContent("Avon Lake");
    fireEvent.click(screen.getByRole("button", { name: "Save" }));
    expect(onSave).toHaveBeenCalledWith({
      ...avon,
      school: "Avon Lake",
      prestige: 77,
      lat: 41.5,
      primary: "#AA00CC",
    });
  });

  it("lists problems live, disables Save and shows black in the picker for a bad colour", () => {
    const onSave = vi.fn();
    render(<ProgramDialog program={avon} otherSchools={others} onSave={onSave} onClose={() => {}} />);
    fireEvent.change(screen.getByLabelText("City"), { target: { value: "" } });
    fireEvent.change(screen.getByLabelText("Secondary"), { target: { value: "F2EFE6" } });
    expect(screen.getByText("Missing city")).toBeInTheDocument();
    expect(screen.getByText("Colors are #rrggbb")).toBeInTheDocument();
    expect(screen.getByLabelText("Secondary picker")).toHaveValue("#000000");
    expect(screen.getByLabelText("Primary picker")).toHaveValue("#1f3a68");
    expect(screen.getByRole("button", { name: "Save" })).toBeDisabled();
    fireEvent.submit(screen.getByLabelText("City").closest("form")!);
    expect(onSave).not.toHaveBeenCalled();
    expect(screen.getByLabelText("Prestige")).toHaveAttribute("maxLength", "2");
  });
});
