import { render } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { canSaveUnsavedEdits, hasUnsavedEdits, saveUnsavedEdits, useUnsavedEdits, type SaveEdits } from "./unsavedEdits";

function Editor({ dirty, save }: { dirty: boolean; save?: SaveEdits }) {
  useUnsavedEdits(dirty, save);
  return null;
}

/** Whether the page would ask before it is left: the leave event is held back. */
function asksBeforeLeaving(): boolean {
  const event = new Event("beforeunload", { cancelable: true });
  window.dispatchEvent(event);
  return event.defaultPrevented;
}

describe("unsaved edits", () => {
  afterEach(() => document.body.replaceChildren());

  it("count only while a screen is dirty and mounted, and the page asks only then", () => {
    const save = vi.fn<SaveEdits>().mockResolvedValue(true);
    const view = render(<Editor dirty={false} save={save} />);
    expect(hasUnsavedEdits()).toBe(false);
    expect(asksBeforeLeaving()).toBe(false);
    view.rerender(<Editor dirty save={save} />);
    expect(hasUnsavedEdits()).toBe(true);
    expect(asksBeforeLeaving()).toBe(true);
    view.rerender(<Editor dirty={false} save={save} />);
    expect(asksBeforeLeaving()).toBe(false);
    view.rerender(<Editor dirty save={save} />);
    view.unmount();
    expect(hasUnsavedEdits()).toBe(false);
    expect(asksBeforeLeaving()).toBe(false);
  });

  it("save through each screen's latest save, and report a failed or thrown one", async () => {
    const stale = vi.fn<SaveEdits>().mockResolvedValue(true);
    const fresh = vi.fn<SaveEdits>().mockResolvedValue(true);
    const a = render(<Editor dirty save={stale} />);
    a.rerender(<Editor dirty save={fresh} />);
    const refused = vi.fn<SaveEdits>().mockRejectedValue("no save is open");
    const b = render(<Editor dirty save={vi.fn<SaveEdits>().mockResolvedValue(true)} />);
    expect(await saveUnsavedEdits()).toBe(true);
    expect(stale).not.toHaveBeenCalled();
    expect(fresh).toHaveBeenCalledTimes(1);
    b.rerender(<Editor dirty save={refused} />);
    expect(await saveUnsavedEdits()).toBe(false);
    a.unmount();
    b.unmount();
  });

  it("without a save still count and ask before leaving, but offer no save for any of them", async () => {
    const save = vi.fn<SaveEdits>().mockResolvedValue(true);
    const saved = render(<Editor dirty save={save} />);
    expect(canSaveUnsavedEdits()).toBe(true);
    const unsaved = render(<Editor dirty />);
    expect(hasUnsavedEdits()).toBe(true);
    expect(asksBeforeLeaving()).toBe(true);
    expect(canSaveUnsavedEdits()).toBe(false);
    // Saving one screen's edits would still drop the other's.
    expect(await saveUnsavedEdits()).toBe(false);
    expect(save).not.toHaveBeenCalled();
    unsaved.rerender(<Editor dirty save={vi.fn<SaveEdits>().mockResolvedValue(true)} />);
    expect(canSaveUnsavedEdits()).toBe(true);
    unsaved.unmount();
    saved.unmount();
    expect(asksBeforeLeaving()).toBe(false);
  });

  it("are offered to the desktop shell on the window", async () => {
    const view = render(<Editor dirty save={vi.fn<SaveEdits>().mockResolvedValue(false)} />);
    expect(window.hallowmarkEdits?.pending()).toBe(true);
    expect(window.hallowmarkEdits?.canSave()).toBe(true);
    expect(await window.hallowmarkEdits?.save()).toBe(false);
    view.rerender(<Editor dirty />);
    expect(window.hallowmarkEdits?.canSave()).toBe(false);
    view.unmount();
    expect(window.hallowmarkEdits?.pending()).toBe(false);
  });
});
