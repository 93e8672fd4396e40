// The "Roster group" switch of the roster lists: hitters or pitchers, each with its count.
import { Segmented } from "../controls/Segmented";
import type { Group } from "./players";

export function GroupControl({
  value,
  onChange,
  counts,
}: {
  value: Group;
  onChange: (group: Group) => void;
  counts: Record<Group, number>;
}) {
  return (
    <Segmented<Group>
      label="Roster group"
      value={value}
      onChange={onChange}
      options={[
        { value: "hitters", label: "Hitters", count: counts.hitters },
        { value: "pitchers", label: "Pitchers", count: counts.pitchers },
      ]}
    />
  );
}
