import { describe, expect, it } from "vitest";
import { phaseScreens } from "../shell/phases";
import { screens } from "./screens";

describe("screen table", () => {
  it("gives every phase that the navigation names a screen of its own", () => {
    const named = Object.keys(phaseScreens).sort();
    expect(Object.keys(screens.phases).sort()).toEqual(named);
  });
});
