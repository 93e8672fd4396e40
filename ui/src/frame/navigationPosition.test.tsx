import { act, render, screen } from "@testing-library/react";
import { afterEach, expect, it } from "vitest";
import {
  NAVIGATION_POSITION_KEY,
  readNavigationPosition,
  setNavigationPosition,
  useNavigationPosition,
} from "./navigationPosition";

afterEach(() => act(() => setNavigationPosition("left")));

function Shows() {
  return <p>{useNavigationPosition()}</p>;
}

it("follows changes in this window and in another one", () => {
  render(<Shows />);
  act(() => setNavigationPosition("top"));
  expect(screen.getByText("top")).toBeInTheDocument();

  // Another window wrote the key, then cleared the storage.
  localStorage.setItem(NAVIGATION_POSITION_KEY, "left");
  act(() => {
    window.dispatchEvent(new StorageEvent("storage", { key: NAVIGATION_POSITION_KEY }));
  });
  expect(screen.getByText("left")).toBeInTheDocument();
  localStorage.setItem(NAVIGATION_POSITION_KEY, "top");
  act(() => {
    window.dispatchEvent(new StorageEvent("storage", { key: null }));
  });
  expect(screen.getByText("top")).toBeInTheDocument();
});

it("reads anything but top as left", () => {
  localStorage.setItem(NAVIGATION_POSITION_KEY, "TOP");
  expect(readNavigationPosition()).toBe("left");
});
