import { fireEvent, render, screen, within } from "@testing-library/react";
import { describe, expect, it, vi } from "vitest";
import { MountainCards, type MountainEdit } from "./MountainCards";
import { face } from "./testFaces";

const place = (n: number) => screen.getByRole("article", { name: `Place ${n}` });

describe("mountain cards", () => {
  const picked = face(1, "Cade Ruiz", { picked_by: "Pat Rowan", school: "Lakeside" });
  const carved = face(2, "Al Chu", { carved: 2031, first: 2031, last: 2031, school: "Hillcrest" });

  it("fills the places in order and leaves the rest vacant, each with Pick when editable", () => {
    const edit: MountainEdit = { busy: false, onPick: vi.fn(), onReplace: vi.fn(), onReset: vi.fn() };
    render(<MountainCards title="Lakeside" faces={[picked, carved]} edit={edit} />);
    expect(screen.getByRole("heading")).toHaveTextContent("Lakeside · Mount Rushmore");
    expect(place(1)).toHaveTextContent("Cade Ruiz");
    expect(place(2)).toHaveTextContent("Al Chu");
    for (const n of [3, 4]) {
      expect(place(n)).toHaveTextContent("Vacant");
      expect(place(n)).toHaveTextContent("2 seasons · 3.0 WAR to qualify");
    }
    fireEvent.click(within(place(4)).getByRole("button", { name: "Pick" }));
    expect(edit.onPick).toHaveBeenCalledTimes(1);

    // A picked face names the coach and can be reset or replaced; a carved one only replaced.
    expect(place(1)).toHaveTextContent("Coach's pick · Pat Rowan");
    fireEvent.click(within(place(1)).getByRole("button", { name: "Reset" }));
    expect(edit.onReset).toHaveBeenCalledWith(picked);
    expect(place(2)).toHaveTextContent("Carved 2031");
    expect(within(place(2)).queryByRole("button", { name: "Reset" })).toBeNull();
    fireEvent.click(within(place(2)).getByRole("button", { name: "Replace" }));
    expect(edit.onReplace).toHaveBeenCalledWith(carved);
    // Without schools the band holds the years; a one-season career shows one year.
    expect(within(place(2)).getByText("2031", { selector: ".rushmore-band-text" })).toBeInTheDocument();
  });

  it("disables every change while one runs and offers none on a mountain that is not his", () => {
    const { rerender } = render(
      <MountainCards title="X" faces={[picked]} edit={{ busy: true, onPick: vi.fn(), onReplace: vi.fn(), onReset: vi.fn() }} />,
    );
    for (const button of screen.getAllByRole("button", { name: /Pick|Replace|Reset/ })) expect(button).toBeDisabled();
    rerender(<MountainCards title="National" faces={[picked]} schools />);
    expect(screen.queryAllByRole("button", { name: /Pick|Replace|Reset/ })).toHaveLength(0);
    expect(within(place(1)).getByText("Lakeside")).toBeInTheDocument();
    expect(within(place(1)).getByText("2029–32")).toBeInTheDocument();
  });

  it("compact cards show legacy and WAR in one line and two honours", () => {
    const f = face(3, "Bo Zell", {
      honors: [
        { kind: "gold_glove", national: true, count: 2 },
        { kind: "all_conference", national: false, count: 1 },
      ],
      omaha: 1,
    });
    render(<MountainCards title="Lakeside" faces={[f]} compact />);
    expect(place(1)).toHaveTextContent("83 Legacy · 8.4 WAR");
    expect(within(place(1)).getAllByRole("listitem").map((li) => li.textContent)).toEqual(["2× Fielding Award", "All-Conference"]);
    expect(place(2)).toHaveTextContent("Vacant");
    expect(place(2)).not.toHaveTextContent("qualify");
  });
});
