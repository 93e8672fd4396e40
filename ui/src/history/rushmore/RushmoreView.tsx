// The History screen's Rushmore view: one mountain at a time, the players next in line,
// the log of carvings, and on the coach's own mountain the picker and the resets.
import { useState } from "react";
import { api, type Id, type Scope } from "../../frame/api";
import { Button } from "../../controls/Button";
import { ConferencePicker } from "../../controls/ConferencePicker";
import { DataTable, type Column } from "../../controls/DataTable";
import { Empty, ErrorText, Skeleton } from "../../frame/feedback";
import { Section } from "../../frame/layout";
import { PlayerLink } from "../../frame/ProfileProvider";
import { ProgramLink } from "../../frame/ProgramLink";
import { PositionTag } from "../../controls/Rating";
import { Segmented } from "../../controls/Segmented";
import { Select } from "../../controls/Select";
import { useLoad } from "../../frame/useLoad";
import type { HistoryViewProps } from "../historyTypes";
import { FacePicker } from "./FacePicker";
import { MountainCards } from "./MountainCards";
import type { Mountain, RushmoreEvent, RushmoreFace } from "./rushmoreTypes";
import { legacyNumber, SCOPE_LEGACY_TIP, summaryLine, yearsText } from "./rushmoreText";

type Kind = Scope["kind"];

const KINDS = [
  { value: "national", label: "National" },
  { value: "conference", label: "Conference" },
  { value: "program", label: "Program" },
] as const;

const EMPTY_NOTE = "Faces are carved from finished careers. The first arrive after two seasons.";

const NEXT_COLUMNS: Column<RushmoreFace & { rank: number }>[] = [
  { key: "rank", label: "#", width: 36, render: (r) => <span className="faint num">{r.rank}</span> },
  {
    key: "name",
    label: "Player",
    render: (r) => (
      <span className="rushmore-player">
        <PlayerLink id={r.player_id}>{r.name}</PlayerLink>
        <span className="faint">{summaryLine(r)}</span>
      </span>
    ),
  },
  { key: "pos", label: "Pos", width: 52, render: (r) => <PositionTag position={r.position} /> },
  { key: "school", label: "School", hide: 1, render: (r) => <ProgramLink id={r.program_id}>{r.school}</ProgramLink> },
  { key: "years", label: "Years", width: 76, render: (r) => <span className="muted num">{yearsText(r)}</span> },
  {
    key: "score",
    label: "Legacy",
    title: SCOPE_LEGACY_TIP,
    width: 64,
    align: "right",
    render: (r) => <span className="num">{legacyNumber(r)}</span>,
  },
];

function EventLine({ event }: { event: RushmoreEvent }) {
  return (
    <li>
      <span className="faint num">{event.year}</span> <PlayerLink id={event.player_id}>{event.name}</PlayerLink>
      {event.school !== "" && <span className="faint"> · {event.school}</span>}
      {event.replaced_id !== null && (
        <>
          {" replaces "}
          <PlayerLink id={event.replaced_id}>{event.replaced ?? ""}</PlayerLink>
        </>
      )}
      {event.picked_by !== null && <span className="faint"> · Coach's pick · {event.picked_by}</span>}
    </li>
  );
}

export function RushmoreView({ meta, programId, conferenceId, version }: HistoryViewProps) {
  const [kind, setKind] = useState<Kind>("national");
  const [program, setProgram] = useState<Id>(programId);
  const [conference, setConference] = useState<Id>(conferenceId ?? meta.conferences[0]?.id ?? 0);
  const [reload, setReload] = useState(0);
  const [picker, setPicker] = useState<{ replacing: RushmoreFace | null } | null>(null);
  const [busy, setBusy] = useState(false);
  const [resetError, setResetError] = useState<unknown>(null);

  const scope: Scope =
    kind === "national" ? { kind } : kind === "conference" ? { kind, id: conference } : { kind, id: program };
  const mountain = useLoad(() => api.rushmore<Mountain>(scope), [scope, version, reload]);
  const refresh = () => setReload((n) => n + 1);

  const title =
    kind === "national"
      ? "National"
      : kind === "conference"
        ? (meta.conferences.find((c) => c.id === conference)?.name ?? "Conference")
        : (meta.programs.find((p) => p.id === program)?.school ?? "Program");

  const reset = async (face: RushmoreFace) => {
    setBusy(true);
    setResetError(null);
    try {
      await api.rushmoreUnpick<null>(face.player_id);
      refresh();
    } catch (failure) {
      setResetError(failure ?? "failed");
    } finally {
      setBusy(false);
    }
  };

  const pick = async (player: RushmoreFace) => {
    await api.rushmorePick<null>(player.player_id, picker?.replacing?.player_id ?? null);
    setPicker(null);
    refresh();
  };

  const chooseKind = (next: Kind) => {
    setKind(next);
    setResetError(null);
  };

  const toolbar = (
    <div className="toolbar rushmore-toolbar">
      <Segmented label="Mountain" options={KINDS} value={kind} onChange={chooseKind} />
      {kind === "program" && (
        <Select
          label="Program"
          search
          width={240}
          value={program}
          onChange={setProgram}
          options={meta.programs.map((p) => ({ value: p.id, label: p.school, sub: p.id === programId ? "Yours" : undefined }))}
        />
      )}
      {kind === "conference" && (
        <ConferencePicker conferences={meta.conferences} value={conference} onChange={setConference} own={conferenceId} width={260} />
      )}
    </div>
  );

  const reply = mountain.data;
  if (!reply) {
    return (
      <div className="rushmore-view">
        {toolbar}
        {mountain.error !== null ? (
          <div>
            <ErrorText error={mountain.error} />
            <Button onClick={refresh}>Retry</Button>
          </div>
        ) : (
          <Skeleton />
        )}
      </div>
    );
  }

  const next = reply.next.map((f, i) => ({ ...f, rank: i + 1 }));
  return (
    <div className="rushmore-view">
      {toolbar}
      <ErrorText error={resetError} />
      <MountainCards
        title={title}
        faces={reply.faces}
        schools={kind !== "program"}
        edit={
          reply.editable
            ? {
                busy,
                onPick: () => setPicker({ replacing: null }),
                onReplace: (face) => setPicker({ replacing: face }),
                onReset: (face) => void reset(face),
              }
            : undefined
        }
      />
      {reply.faces.length === 0 && reply.seasons < 2 && <p className="faint">{EMPTY_NOTE}</p>}
      <Section label="Next in line" count={reply.next.length}>
        {next.length === 0 ? (
          <Empty title="Nobody else has met the bar" />
        ) : (
          <DataTable compact columns={NEXT_COLUMNS} rows={next} rowKey={(r) => r.player_id} />
        )}
      </Section>
      <Section label="Carvings" count={reply.events.length}>
        {reply.events.length === 0 ? (
          <Empty title="Nothing carved yet" />
        ) : (
          <ol className="rushmore-log">
            {reply.events.map((e, i) => (
              <EventLine key={i} event={e} />
            ))}
          </ol>
        )}
      </Section>
      {picker && (
        <FacePicker faces={reply.faces} replacing={picker.replacing} onPick={pick} onClose={() => setPicker(null)} />
      )}
    </div>
  );
}
