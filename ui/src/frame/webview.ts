// The desktop shell's web-view API. Loaded on demand (a separate module in
// the build) the first time the UI scale is applied.
import { invoke } from "./transport";

/** Sets the zoom factor of the page's own web view. */
export function setZoom(factor: number): Promise<void> {
  return invoke<void>("plugin:webview|set_zoom", { factor }).then(() => undefined);
}
