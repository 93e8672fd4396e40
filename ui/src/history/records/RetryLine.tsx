// A failed load's error text with its own retry button.
import { Button } from "../../controls/Button";
import { ErrorText } from "../../frame/feedback";

export function RetryLine({ error, retry, label }: { error: unknown; retry: () => void; label: string }) {
  return (
    <>
      <ErrorText error={error} />
      <Button onClick={retry}>{label}</Button>
    </>
  );
}
