import { fireEvent, render, screen, within } from "@testing-library/react";
import { useState } from "react";
import { describe, expect, it, vi } from "vitest";
import { Realign } from "./Realign";
import { testUniverse } from "./testUniverse";
import { workingFrom, type WorkingLeague } from "./universe";

function Harness({ start, onEdit }: { start: WorkingLeague; onEdit?: (key: string) => void }) {
  const [league, setLeague] = useState(start);
  return (
    <Realign
      conferences={league.conferences}
      members={league.members}
      onChange={(conferences, members) => setLeague({ conferences, members })}
      onEdit={onEdit}
    />
  );
}

const nav = () => screen.getByRole("navigation", { name: "Conferences" });
const confButtons = () => within(nav()).getAllByRole("button").map((b) => b.textContent);

function choose(trigger: HTMLElement, option: string) {
  fireEvent.click(trigger);
  fireEvent.click(screen.getByRole("option", { name: new RegExp(`^${option}`) }));
}

describe("Realign", () => {
  it("lists each conference with its count and shows the current one's programs by prestige", () => {
    render(<Harness start={workingFrom(testUniverse())} />);
    expect(confButtons()).toEqual([
      "EASTEast Conference4",
      "WESTWest Conference4",
      "MIDMiddle Conference5",
      " New Conference",
    ]);
    const rows = screen.getAllByRole("row").slice(1);
    expect(rows.map((r) => within(r).getByText(/Owls/).textContent)).toEqual([
      "Avon Owls",
      "Bexley Owls",
      "Canton Owls",
      "Dover Owls",
    ]);
    fireEvent.click(within(nav()).getByRole("button", { name: /^MID/ }));
    expect(screen.getByLabelText("Name")).toHaveValue("Middle Conference");
    fireEvent.change(screen.getByLabelText("Abbreviation"), { target: { value: "CENTRAL" } });
    expect(within(nav()).getByRole("button", { name: /^CENTRAL/ })).toHaveAttribute("aria-pressed", "true");
  });

  it("adds NEW conferences, moves programs in and marks short ones", () => {
    render(<Harness start={workingFrom(testUniverse())} />);
    fireEvent.click(screen.getByRole("button", { name: "New Conference" }));
    fireEvent.click(screen.getByRole("button", { name: "New Conference" }));
    expect(within(nav()).getByRole("button", { name: /^NEW2/ })).toHaveAttribute("aria-pressed", "true");
    expect(screen.getByText("No programs")).toBeInTheDocument();
    choose(screen.getByTitle("Choose…"), "Marion");
    const count = within(within(nav()).getByRole("button", { name: /^NEW2/ })).getByText("1");
    expect(count).toHaveClass("num", "bad");
    expect(within(within(nav()).getByRole("button", { name: /^MID/ })).getByText("4")).toHaveClass("num", "muted");
  });

  it("moves an emptied conference under No members, where it can be removed", () => {
    render(<Harness start={workingFrom(testUniverse())} />);
    for (const school of ["Avon", "Bexley", "Canton", "Dover"]) {
      const row = screen.getByText(school).closest("tr")!;
      choose(within(row).getByTitle("EAST"), "WEST");
    }
    expect(confButtons()).toEqual([
      "WESTWest Conference8",
      "MIDMiddle Conference5",
      "EASTEast Conference0",
      " New Conference",
    ]);
    expect(within(nav()).getByText("No members")).toBeInTheDocument();
    fireEvent.click(within(nav()).getByRole("button", { name: /^EAST/ }));
    fireEvent.click(screen.getByRole("button", { name: "Remove" }));
    expect(confButtons()).not.toContain("EASTEast Conference0");
  });

  it("locked, offers no changes but still lets programs be edited", () => {
    const onEdit = vi.fn();
    const league = workingFrom(testUniverse());
    render(<Realign conferences={league.conferences} members={league.members} onEdit={onEdit} locked fixedNames />);
    expect(screen.queryByRole("button", { name: "New Conference" })).toBeNull();
    expect(screen.queryByText("Add program")).toBeNull();
    expect(screen.queryByText("Conference")).toBeNull();
    expect(screen.getByLabelText("Abbreviation")).toBeDisabled();
    expect(screen.getByLabelText("Name")).toBeDisabled();
    fireEvent.click(screen.getByRole("button", { name: "Edit Bexley" }));
    expect(onEdit).toHaveBeenCalledWith("Bexley");
  });

  it("says so when there is no conference", () => {
    render(<Realign conferences={[]} members={[]} locked />);
    expect(screen.getByText("No conferences")).toBeInTheDocument();
  });
});
