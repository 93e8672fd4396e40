// The conferences step: the editable league, or its prestige tiers with
// promotion and relegation on.
import { Button } from "../controls/Button";
import { Skeleton } from "../frame/feedback";
import { Icon } from "../controls/Icon";
import { Realign } from "./Realign";
import type { Universe, WorkingLeague } from "./universe";

export interface ConferencesStepProps {
  detail: Universe | null;
  league: WorkingLeague;
  onLeague: (league: WorkingLeague) => void;
  onEdit: (memberKey: string) => void;
  /** The tier preview with promotion on: null while it loads; undefined with promotion off. */
  tiers: Universe | null | undefined;
  modified: boolean;
  problems: readonly string[];
  onSaveAs: () => void;
  onReset: () => void;
  count: number | null;
}

export function ConferencesStep({
  detail,
  league,
  onLeague,
  onEdit,
  tiers,
  modified,
  problems,
  onSaveAs,
  onReset,
  count,
}: ConferencesStepProps) {
  if (detail === null) return <Skeleton />;
  const promotion = tiers !== undefined;

  let editor;
  if (!promotion) {
    editor = (
      <Realign
        conferences={league.conferences}
        members={league.members}
        onChange={(conferences, members) => onLeague({ conferences, members })}
        onEdit={onEdit}
      />
    );
  } else if (tiers === null) {
    editor = <Skeleton />;
  } else {
    // The reply lists the programs in the order they were sent.
    const members = league.members.map((m, i) => ({ ...m, conference: tiers.programs[i]?.conference ?? m.conference }));
    const conferences = tiers.conferences.map((c) => ({ key: c.abbrev, abbrev: c.abbrev, name: c.name }));
    editor = <Realign conferences={conferences} members={members} onEdit={onEdit} locked fixedNames />;
  }

  return (
    <div className="page-scroll">
      <div className="toolbar">
        {modified && (
          <>
            <Button size="sm" disabled={problems.length > 0} onClick={onSaveAs}>
              Save as Universe
            </Button>
            <Button variant="quiet" onClick={onReset}>
              <Icon name="reset" /> Reset
            </Button>
          </>
        )}
        <span className="toolbar-end muted">
          {promotion ? "Sorted by prestige · " : ""}
          {count ?? "—"} {promotion ? "tiers" : "conferences"}
        </span>
      </div>
      {editor}
    </div>
  );
}
