// A conference select (the user's marked "Yours") with a link to the chosen conference's page.
import type { Id } from "../frame/api";
import { ConferenceLink } from "../frame/ConferenceLink";
import { Select } from "./Select";

export interface PickableConference {
  id: Id;
  name: string;
  abbrev: string;
}

export function ConferencePicker({
  conferences,
  value,
  onChange,
  own,
  width = 240,
}: {
  conferences: readonly PickableConference[];
  value: Id | null;
  onChange: (id: Id) => void;
  /** The user's conference. */
  own: Id | null | undefined;
  width?: number;
}) {
  const chosen = conferences.find((c) => c.id === value);
  return (
    <>
      <Select<Id>
        label="Conference"
        width={width}
        value={value}
        options={conferences.map((c) => ({ value: c.id, label: c.name, sub: c.id === own ? "Yours" : undefined }))}
        onChange={onChange}
      />
      {chosen && (
        <ConferenceLink conference={chosen.abbrev} conferenceId={chosen.id}>
          Conference page
        </ConferenceLink>
      )}
    </>
  );
}
