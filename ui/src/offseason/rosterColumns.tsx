// The columns every roster list is built from, one set for hitters and one for
// pitchers; screens take the ones they show and add their own.
import type { Column } from "../controls/DataTable";
import { PlayerLink } from "../frame/ProfileProvider";
import { GradeBadge, PositionTag, Rating } from "../controls/Rating";
import type { RosterPlayer } from "../frame/shell/types";
import { countsAt, fullName, gradeValue, positionOrder, ratingLabels, type Group } from "./players";

type Player = Pick<RosterPlayer, "id" | "first_name" | "last_name" | "position">;

export function posColumn<R extends { position: string }>(position: (r: R) => string = (r) => r.position): Column<R> {
  return {
    key: "pos",
    label: "Pos",
    sort: (r) => positionOrder(position(r)),
    render: (r) => <PositionTag position={position(r)} />,
  };
}

/** The name as a profile link; with `hometown`, his hometown under it. */
export function nameColumn<R extends Player & Partial<Pick<RosterPlayer, "hometown" | "home_state">>>(
  hometown = true,
): Column<R> {
  return {
    key: "name",
    label: "Name",
    main: true,
    sort: (r) => `${r.last_name} ${r.first_name}`,
    render: (r) => (
      <span className="cell-name">
        <PlayerLink id={r.id}>{fullName(r)}</PlayerLink>
        {hometown && r.hometown !== undefined && (
          <span className="faint">
            {r.hometown}, {r.home_state}
          </span>
        )}
      </span>
    ),
  };
}

export function yearColumn<R extends { class: string }>(hide?: 1 | 2): Column<R> {
  return { key: "class", label: "Yr", hide, sort: (r) => r.class, render: (r) => <span className="muted">{r.class}</span> };
}

export function ovrColumn<R extends { ovr: number }>(): Column<R> {
  return { key: "ovr", label: "OVR", align: "center", sort: (r) => r.ovr, render: (r) => <Rating value={r.ovr} /> };
}

export function potColumn<R extends { potential: string | null }>(hide?: 1 | 2): Column<R> {
  return {
    key: "pot",
    label: "Pot",
    title: "Potential",
    align: "center",
    hide,
    sort: (r) => gradeValue(r.potential),
    render: (r) => <GradeBadge grade={r.potential} />,
  };
}

/**
 * Beside a detail panel that shows every rating, the ratings least often counted give way
 * first on a narrow table: the gloves and then speed and arm of hitters, stamina and IQ of
 * pitchers.
 */
const GIVE_WAY: Record<Group, ReadonlyArray<1 | 2 | undefined>> = {
  hitters: [undefined, undefined, undefined, 2, 1, 1, 1, 2],
  pitchers: [2, undefined, undefined, undefined, 2],
};

function ratingColumns(group: Group, beside: boolean): Array<Column<RosterPlayer>> {
  return ratingLabels(group === "pitchers" ? "SP" : "C").map((label, index) => ({
    key: `r${index}`,
    label: label.short,
    title: label.title,
    align: "center" as const,
    hide: beside ? GIVE_WAY[group][index] : undefined,
    sort: (r: RosterPlayer) => r.ratings[index] ?? 0,
    render: (r: RosterPlayer) => <Rating value={r.ratings[index]} off={!countsAt(r.position, index)} />,
  }));
}

/** The full roster table of one group; `beside` a player detail, narrow tables drop columns. */
export function rosterColumns(group: Group, beside = false): Array<Column<RosterPlayer>> {
  return [
    posColumn(),
    nameColumn(),
    yearColumn(),
    {
      key: "bt",
      label: "B/T",
      hide: beside ? 1 : undefined,
      render: (r) => <span className="muted">{`${r.bats}/${r.throws}`}</span>,
    },
    ovrColumn(),
    potColumn(),
    ...ratingColumns(group, beside),
  ];
}
