import { useEffect, useState } from "react";
import { api } from "./api";

/** A placeholder start screen: the wordmark and the native program's version. */
export function BootScreen() {
  const [version, setVersion] = useState<string | null>(null);
  const [error, setError] = useState<string | null>(null);

  useEffect(() => {
    let live = true;
    api.appInfo().then(
      (info) => live && setVersion(info.version),
      (e: unknown) => live && setError(String(e)),
    );
    return () => {
      live = false;
    };
  }, []);

  return (
    <main className="page">
      <h1 className="display">Hallowmark: College Baseball</h1>
      {error !== null ? (
        <p className="error" role="alert">
          {error}
        </p>
      ) : (
        <p className="num muted" data-testid="app-version">
          {version === null ? "" : `v${version}`}
        </p>
      )}
    </main>
  );
}
