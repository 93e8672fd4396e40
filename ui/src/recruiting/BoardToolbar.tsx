// The board's tabs and filters.
import { positions } from "../frame/api";
import { Button } from "../controls/Button";
import { ErrorText } from "../frame/feedback";
import { SearchInput } from "../controls/SearchInput";
import { Segmented } from "../controls/Segmented";
import { Select, type SelectOption } from "../controls/Select";
import {
  anyFilter,
  choosePosition,
  countText,
  MILE_LIMITS,
  noFilters,
  RANK_LIMITS,
  type BoardTab,
  type Filters,
  type NeedFilter,
  type TabChoice,
} from "./board";

export interface BoardToolbarProps {
  tabs: ReadonlyArray<TabChoice & { count: number }>;
  tab: BoardTab;
  onTab: (tab: BoardTab) => void;
  filters: Filters;
  onFilters: (filters: Filters) => void;
  total: number;
  signingDay: boolean;
  error: string | null;
}

const positionOptions: SelectOption<string>[] = [
  { value: "All", label: "All" },
  { value: "Batter", label: "Batter" },
  { value: "Pitcher", label: "Pitcher" },
  ...positions.map((p) => ({ value: p, label: p })),
];

const starOptions: SelectOption<number>[] = [
  { value: 0, label: "All" },
  ...[5, 4, 3, 2, 1].map((n) => ({ value: n, label: `${n}★` })),
];

const needOptions: SelectOption<NeedFilter>[] = [
  { value: "any", label: "Any need" },
  { value: "high", label: "High need" },
  { value: "med", label: "Med need+" },
];

const mileOptions: SelectOption<number>[] = MILE_LIMITS.map((m) => ({
  value: m,
  label: m === 0 ? "Any distance" : `Within ${m.toLocaleString()} mi`,
}));

function positionText(set: readonly string[]): string {
  if (set.length === 0) return "All";
  return set.join(", ");
}

export function BoardToolbar({ tabs, tab, onTab, filters, onFilters, total, signingDay, error }: BoardToolbarProps) {
  const set = (change: Partial<Filters>) => onFilters({ ...filters, ...change });
  const rankOptions: SelectOption<number>[] = RANK_LIMITS.map((n) => ({
    value: n,
    label: n === 0 ? (signingDay ? "Any place" : "Any rank") : `${signingDay ? "Line ≤" : "Your rank ≤"} ${n}`,
  }));
  return (
    <div className="rec-toolbar">
      <div className="rec-toolbar-row">
        <Segmented
          label="Recruits"
          size="sm"
          value={tab}
          onChange={onTab}
          options={tabs.map((t) => ({ value: t.tab, label: t.label, count: t.counted ? t.count : undefined }))}
        />
        <Select
          label="Position"
          compact
          width={130}
          value={null}
          placeholder={positionText(filters.positions)}
          options={positionOptions}
          onChange={(choice) => set({ positions: choosePosition(filters.positions, choice) })}
        />
        <Select label="Stars" compact width={84} value={filters.stars} options={starOptions} onChange={(stars) => set({ stars })} />
        <span className="rec-count muted">{countText(total)}</span>
      </div>
      <div className="rec-toolbar-row">
        <SearchInput value={filters.search} onChange={(search) => set({ search })} placeholder="Search" width={180} />
        <Select
          label={signingDay ? "Your place in line" : "Your rank"}
          compact
          width={128}
          value={filters.rankLimit}
          options={rankOptions}
          onChange={(rankLimit) => set({ rankLimit })}
        />
        <Select label="Distance" compact width={140} value={filters.miles} options={mileOptions} onChange={(miles) => set({ miles })} />
        <Select label="Need" compact width={116} value={filters.need} options={needOptions} onChange={(need) => set({ need })} />
        {anyFilter(filters) && (
          <Button size="sm" variant="quiet" onClick={() => onFilters(noFilters)}>
            Clear
          </Button>
        )}
        <ErrorText error={error} />
      </div>
    </div>
  );
}
