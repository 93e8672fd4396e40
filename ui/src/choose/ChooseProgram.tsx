// The program choice of a new save: every program, a preview of the chosen
// one, the coach's rating split and his name.
import { useEffect, useMemo, useState } from "react";
import { api, type GameState, type Id } from "../frame/api";
import { Button } from "../controls/Button";
import { DataTable, type Column } from "../controls/DataTable";
import { Empty, ErrorText, Skeleton } from "../frame/feedback";
import { Icon } from "../controls/Icon";
import { DetailPanel, FrameBody, Page, PageHeader } from "../frame/layout";
import { Rating } from "../controls/Rating";
import { SchoolSwatch } from "../frame/school";
import { SearchInput } from "../controls/SearchInput";
import { Segmented } from "../controls/Segmented";
import { Select } from "../controls/Select";
import { useTeamTheme } from "../frame/theme";
import { Level } from "../controls/Tiles";
import { useLoad } from "../frame/useLoad";
import { ProgramDetail, type ProgramPreview, type Split } from "./ProgramDetail";
import {
  conferenceOptions,
  defaultSplit,
  inConference,
  matchesSearch,
  prestigeFilters,
  topProgram,
  type PrestigeFilter,
  type ProgramEntry,
} from "./programs";

export interface ChooseProgramProps {
  state: GameState;
  onChosen: (state: GameState) => void;
  /** Closes the save and returns to the main menu, whatever closing answers. */
  onExit: () => void;
}

const columns: ReadonlyArray<Column<ProgramEntry>> = [
  {
    key: "school",
    label: "Program",
    main: true,
    sort: (p) => p.school,
    render: (p) => (
      <span className="program-cell">
        <SchoolSwatch colors={p.colors} />
        <span className="cell-name">
          <span title={`${p.school} ${p.nickname}`}>
            <b>{p.school}</b> <span className="program-nick muted">{p.nickname}</span>
          </span>
          <span title={`${p.city}, ${p.state}`}>
            {p.city}, {p.state}
          </span>
        </span>
      </span>
    ),
  },
  { key: "conference", label: "Conf", sort: (p) => p.conference, render: (p) => <span className="muted">{p.conference}</span> },
  { key: "prestige", label: "Prestige", width: 160, sort: (p) => p.prestige, render: (p) => <Level value={p.prestige} /> },
  { key: "team_ovr", label: "Team OVR", align: "center", sort: (p) => p.team_ovr, render: (p) => <Rating value={p.team_ovr} /> },
];

export function ChooseProgram({ state, onChosen, onExit }: ChooseProgramProps) {
  const [list, setList] = useState<ProgramEntry[] | null>(null);
  const [listError, setListError] = useState<unknown>(null);
  const [conference, setConference] = useState("");
  const [prestige, setPrestige] = useState<PrestigeFilter>("all");
  const [search, setSearch] = useState("");
  const [selectedId, setSelectedId] = useState<Id | null>(null);
  const [firstName, setFirstName] = useState("");
  const [lastName, setLastName] = useState("");
  const [split, setSplit] = useState<Split>(defaultSplit);
  const [error, setError] = useState<unknown>(null);
  const [busy, setBusy] = useState(false);

  useEffect(() => {
    let live = true;
    api.listPrograms<ProgramEntry[]>().then(
      (programs) => {
        if (!live) return;
        setList(programs);
        setSelectedId((current) => current ?? topProgram(programs)?.id ?? null);
      },
      (failure: unknown) => live && setListError(failure),
    );
    return () => {
      live = false;
    };
  }, []);

  const selected = list?.find((p) => p.id === selectedId) ?? null;
  useTeamTheme(selected?.colors);

  const preview = useLoad<ProgramPreview | null>(
    () => (selectedId === null ? Promise.resolve(null) : api.programPreview<ProgramPreview>(selectedId)),
    selectedId,
  );

  const pool = useMemo(() => inConference(list ?? [], conference), [list, conference]);
  const filter = prestigeFilters.find((f) => f.value === prestige)!;
  const shown = pool.filter((p) => filter.test(p.prestige) && matchesSearch(p, search));

  const submit = async () => {
    if (!selected) return;
    setError(null);
    setBusy(true);
    try {
      onChosen(await api.chooseProgram(selected.id, firstName, lastName, split));
    } catch (failure) {
      setError(failure);
      setBusy(false);
    }
  };

  let table;
  if (list === null) table = listError !== null ? <ErrorText error={listError} /> : <Skeleton />;
  else if (shown.length === 0) table = <Empty title="No programs match" />;
  else
    table = (
      <DataTable
        columns={columns}
        rows={shown}
        rowKey={(p) => p.id}
        selectedKey={selectedId}
        onSelect={(p) => setSelectedId(p.id)}
        defaultSort={{ key: "prestige", desc: true }}
      />
    );

  const detail = (
    <DetailPanel>
      {selected === null ? (
        <Empty title="Pick a program" />
      ) : (
        <ProgramDetail
          program={selected}
          preview={preview.data ?? undefined}
          previewError={preview.error}
          split={split}
          onSplit={setSplit}
          firstName={firstName}
          lastName={lastName}
          onFirstName={setFirstName}
          onLastName={setLastName}
          busy={busy}
          error={error}
          onSubmit={() => void submit()}
        />
      )}
    </DetailPanel>
  );

  return (
    <div className="frame solo">
      <FrameBody detail={detail} school={selected?.colors}>
        <Page className="choose">
          <PageHeader eyebrow={state.name} title="Choose a Program">
            <Button variant="quiet" onClick={onExit}>
              <Icon name="exit" /> Main Menu
            </Button>
          </PageHeader>
          <div className="toolbar">
            <SearchInput value={search} onChange={setSearch} placeholder="Search schools" />
            <Select label="Conference" value={conference} options={conferenceOptions(list ?? [])} onChange={setConference} />
            <Segmented
              label="Prestige"
              value={prestige}
              onChange={setPrestige}
              options={prestigeFilters.map((f) => ({
                value: f.value,
                label: f.label,
                title: f.title,
                count: pool.filter((p) => f.test(p.prestige)).length,
              }))}
            />
            <span className="toolbar-end muted">{shown.length} programs</span>
          </div>
          {table}
        </Page>
      </FrameBody>
    </div>
  );
}
