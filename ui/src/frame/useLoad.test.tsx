import { act, render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { expect, it, vi } from "vitest";
import { LoadState } from "./feedback";
import { useLoad } from "./useLoad";

function deferred<T>() {
  let resolve!: (v: T) => void;
  let reject!: (e: unknown) => void;
  const promise = new Promise<T>((res, rej) => {
    resolve = res;
    reject = rej;
  });
  return { promise, resolve, reject };
}

function Panel({ id, loader }: { id: number; loader: (id: number) => Promise<string> }) {
  const { data, error, retry } = useLoad(() => loader(id), id);
  return data === undefined ? <LoadState error={error} retry={retry} /> : <p>{data}</p>;
}

it("drops a reply that arrives after the key changed", async () => {
  const first = deferred<string>();
  const second = deferred<string>();
  const loader = vi.fn().mockReturnValueOnce(first.promise).mockReturnValueOnce(second.promise);
  const view = render(<Panel id={1} loader={loader} />);
  expect(screen.getByLabelText("Loading")).toHaveAttribute("aria-busy", "true");
  view.rerender(<Panel id={2} loader={loader} />);
  await act(async () => second.resolve("program 2"));
  await act(async () => first.resolve("program 1"));
  expect(screen.getByText("program 2")).toBeInTheDocument();
  expect(screen.queryByText("program 1")).toBeNull();
});

it("shows the error text with Retry, which loads again", async () => {
  const user = userEvent.setup();
  const loader = vi.fn().mockRejectedValueOnce("no save is open").mockResolvedValueOnce("roster");
  render(<Panel id={1} loader={loader} />);
  expect(await screen.findByText("no save is open")).toHaveClass("error");
  await user.click(screen.getByRole("button", { name: "Retry" }));
  expect(await screen.findByText("roster")).toBeInTheDocument();
  expect(loader).toHaveBeenCalledTimes(2);
});
