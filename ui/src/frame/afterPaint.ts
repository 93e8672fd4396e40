// Runs work once the page has drawn the frame now under way, so that what is already
// rendered reaches the screen first.

// The longest to wait for a frame: a hidden page draws none.
const FRAME_LIMIT_MS = 300;

/** Calls `run` after the next frame has been drawn; the returned function cancels it. */
export function afterPaint(run: () => void): () => void {
  let done = false;
  let timer: ReturnType<typeof setTimeout> | undefined;
  let frame: number | undefined;
  const go = () => {
    if (done) return;
    done = true;
    clearTimeout(limit);
    run();
  };
  const limit = setTimeout(go, FRAME_LIMIT_MS);
  // A render already queued (a reply's) runs ahead of the first timer; the frame after it
  // draws that render, and the last timer runs once the frame is painted.
  if (typeof requestAnimationFrame === "function") {
    timer = setTimeout(() => {
      frame = requestAnimationFrame(() => (timer = setTimeout(go, 0)));
    }, 0);
  }
  return () => {
    done = true;
    clearTimeout(limit);
    clearTimeout(timer);
    if (frame !== undefined && typeof cancelAnimationFrame === "function") cancelAnimationFrame(frame);
  };
}
