/** Starts the interface afresh. */
export function reloadPage(): void {
  window.location.reload();
}
