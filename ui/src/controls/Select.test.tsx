import { render, screen, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { useState } from "react";
import { describe, expect, it, vi } from "vitest";
import { Select, type SelectOption } from "./Select";

const states = [
  "Alabama", "Arizona", "Arkansas", "California", "Colorado", "Delaware", "Florida",
  "Georgia", "Idaho", "Indiana", "Iowa", "Kansas", "Kentucky",
].map((name, i): SelectOption<number> => ({ value: i, label: name, sub: i === 12 ? "Bluegrass" : undefined }));

function Harness({ options, onChange }: { options: SelectOption<number>[]; onChange?: (v: number) => void }) {
  const [value, setValue] = useState<number>(1);
  return (
    <Select
      label="State"
      value={value}
      options={options}
      onChange={(v) => {
        setValue(v);
        onChange?.(v);
      }}
    />
  );
}

const optionNames = () => screen.getAllByRole("option").map((o) => o.querySelector(".select-label")!.textContent);

describe("Select", () => {
  it("shows no search box with 12 options and one with 13", async () => {
    const user = userEvent.setup();
    const { unmount } = render(<Harness options={states.slice(0, 12)} />);
    await user.click(screen.getByRole("button", { name: /Arizona/ }));
    expect(screen.getByRole("listbox", { name: "State" })).toBeInTheDocument();
    expect(screen.queryByRole("textbox", { name: "Search State" })).toBeNull();
    unmount();

    render(<Harness options={states} />);
    await user.click(screen.getByRole("button", { name: /Arizona/ }));
    expect(screen.getByRole("textbox", { name: "Search State" })).toHaveFocus();
  });

  it("filters by label and sub, ignoring case and outer blanks", async () => {
    const user = userEvent.setup();
    render(<Harness options={states} />);
    await user.click(screen.getByRole("button", { name: /Arizona/ }));
    const search = screen.getByRole("textbox", { name: "Search State" });
    await user.type(search, "  ar ");
    expect(optionNames()).toEqual(["Arizona", "Arkansas", "Delaware"]);
    await user.clear(search);
    await user.type(search, "blueGRASS");
    expect(optionNames()).toEqual(["Kentucky"]);
    await user.clear(search);
    await user.type(search, "zzz");
    expect(screen.getByText("No matches")).toBeInTheDocument();
  });

  it("moves the active option with the keys and chooses with Enter", async () => {
    const user = userEvent.setup();
    const onChange = vi.fn();
    render(<Harness options={states} onChange={onChange} />);
    const trigger = screen.getByRole("button", { name: /Arizona/ });
    trigger.focus();
    await user.keyboard("{ArrowDown}");
    // Opening makes the selected option active; with a search box Home and
    // End stay with the text field.
    expect(screen.getByRole("option", { name: /Arizona/ })).toHaveClass("active");
    await user.keyboard("{End}{PageDown}{ArrowUp}");
    expect(screen.getByRole("option", { name: /Idaho/ })).toHaveClass("active");
    await user.keyboard("{Enter}");
    expect(onChange).toHaveBeenCalledWith(8);
    expect(screen.queryByRole("listbox")).toBeNull();
    expect(screen.getByRole("button", { name: /Idaho/ })).toHaveFocus();
  });

  it("closes on Escape without choosing and does not call onChange for the current value", async () => {
    const user = userEvent.setup();
    const onChange = vi.fn();
    render(<Harness options={states} onChange={onChange} />);
    await user.click(screen.getByRole("button", { name: /Arizona/ }));
    await user.keyboard("{Escape}");
    expect(screen.queryByRole("listbox")).toBeNull();
    await user.click(screen.getByRole("button", { name: /Arizona/ }));
    await user.click(within(screen.getByRole("listbox")).getByRole("option", { name: /Arizona/ }));
    expect(onChange).not.toHaveBeenCalled();
  });

  it("opens upward near the bottom of the window when there is more room above", async () => {
    const user = userEvent.setup();
    render(<Harness options={states.slice(0, 5)} />);
    const trigger = screen.getByRole("button", { name: /Arizona/ });
    vi.spyOn(trigger, "getBoundingClientRect").mockReturnValue(
      DOMRect.fromRect({ x: 20, y: window.innerHeight - 60, width: 150, height: 32 }),
    );
    await user.click(trigger);
    const pop = screen.getByRole("listbox").parentElement!;
    expect(pop).toHaveClass("select-pop", "up");
    expect(pop.style.width).toBe("200px");
  });
});
