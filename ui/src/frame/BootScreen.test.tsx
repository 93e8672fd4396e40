import { render, screen } from "@testing-library/react";
import { afterEach, expect, it, vi } from "vitest";
import { BootScreen } from "./BootScreen";
import { api } from "./api";

afterEach(() => vi.restoreAllMocks());

it("shows the wordmark and the native version", async () => {
  vi.spyOn(api, "appInfo").mockResolvedValue({ version: "0.5.1" });
  render(<BootScreen />);
  expect(screen.getByRole("heading", { name: "Hallowmark: College Baseball" })).toBeInTheDocument();
  expect(await screen.findByText("v0.5.1")).toHaveAttribute("data-testid", "app-version");
});

it("shows the error text when the version cannot be read", async () => {
  vi.spyOn(api, "appInfo").mockRejectedValue("Command app_info not found");
  render(<BootScreen />);
  expect(await screen.findByRole("alert")).toHaveTextContent("Command app_info not found");
});
