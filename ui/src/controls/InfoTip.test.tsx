import { render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { expect, it } from "vitest";
import { InfoTip } from "./InfoTip";

it("opens a labelled panel, focuses its close button and closes on Escape or a press outside", async () => {
  const user = userEvent.setup();
  render(
    <>
      <InfoTip label="How hosting works" title="Hosting">
        The top eight seeds host.
      </InfoTip>
      <p>elsewhere</p>
    </>,
  );
  const trigger = screen.getByRole("button", { name: "How hosting works" });
  await user.click(trigger);
  const panel = screen.getByRole("dialog", { name: "Hosting" });
  expect(panel).toHaveAccessibleDescription("The top eight seeds host.");
  expect(screen.getByRole("button", { name: "Close rules" })).toHaveFocus();
  expect(trigger).toHaveAttribute("aria-expanded", "true");

  await user.keyboard("{Escape}");
  expect(screen.queryByRole("dialog")).toBeNull();
  await user.click(trigger);
  await user.click(screen.getByText("elsewhere"));
  expect(screen.queryByRole("dialog")).toBeNull();
  await user.click(trigger);
  await user.click(trigger);
  expect(screen.queryByRole("dialog")).toBeNull();
});
