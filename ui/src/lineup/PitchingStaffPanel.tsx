// The pitching staff: the four turns of the rotation, setup man and closer,
// the bullpen, and how ready every arm is.
import { DataTable, type Column } from "../controls/DataTable";
import { Section } from "../frame/layout";
import { PositionTag, Rating } from "../controls/Rating";
import { StatTile, Tiles } from "../controls/Tiles";
import { DAYS, dayLabel, PitcherLine, ReadinessPill, roleOf } from "./bits";
import type { Card, LineupPitcher, LineupView } from "./lineupCard";

export type PitchPick = { kind: "start"; turn: number } | { kind: "setup" } | { kind: "closer" };

export function pitcherOf(view: LineupView, id: number | null | undefined): LineupPitcher | undefined {
  return id === null || id === undefined ? undefined : view.pitchers.find((p) => p.player_id === id);
}

const mean = (values: number[]): number => (values.length === 0 ? 0 : Math.round(values.reduce((a, b) => a + b, 0) / values.length));

function bullpenOf(view: LineupView, card: Card): LineupPitcher[] {
  return view.pitchers.filter((p) => roleOf(card, p.player_id) === null);
}

const samePick = (a: PitchPick, b: PitchPick): boolean =>
  a.kind === b.kind && (a.kind !== "start" || (b.kind === "start" && a.turn === b.turn));

function StaffCard({ title, pitcher, pick, current, role, onPick }: {
  title: string;
  pitcher: LineupPitcher | undefined;
  pick: PitchPick;
  current: PitchPick;
  role: "SP" | "RP";
  onPick: (p: PitchPick) => void;
}) {
  return (
    <button type="button" className={samePick(pick, current) ? "lu-staff-card selected" : "lu-staff-card"} onClick={() => onPick(pick)}>
      <span className="eyebrow">{title}</span>
      <span className="lu-staff-name">{pitcher?.name ?? "None"}</span>
      {pitcher && (
        <>
          <ReadinessPill pitcher={pitcher} />
          <PitcherLine stats={pitcher.stats} />
          <span className="lu-staff-ratings">
            <span className="faint">{role}</span> <Rating value={role === "SP" ? pitcher.sp : pitcher.rp} />{" "}
            <span className="faint">Sta</span> <span className="num">{pitcher.stamina}</span>
          </span>
        </>
      )}
    </button>
  );
}

export function PitchingStaffPanel({ view, card, pick, onPick }: { view: LineupView; card: Card; pick: PitchPick; onPick: (p: PitchPick) => void }) {
  const bullpen = bullpenOf(view, card);
  const rotationOvr = mean(card.rotation.map((id) => pitcherOf(view, id)?.sp ?? 0));
  const relief = [card.closer, card.setup].map((id) => pitcherOf(view, id)).filter((p): p is LineupPitcher => !!p);
  const bullpenOvr = mean([...relief, ...bullpen].map((p) => p.rp));
  const turn = (t: number) => (
    <StaffCard key={t} title={DAYS[t]!} pitcher={pitcherOf(view, card.rotation[t])} pick={{ kind: "start", turn: t }} current={pick} role="SP" onPick={onPick} />
  );
  const columns: Column<LineupPitcher>[] = [
    { key: "pos", label: "Pos", render: (p) => <PositionTag position={p.listed} quiet /> },
    { key: "name", label: "Pitcher", main: true, render: (p) => (<span className="lu-stack"><span>{p.name}</span><PitcherLine stats={p.stats} /></span>) },
    { key: "rp", label: "RP", title: "OVR in relief", align: "right", sort: (p) => p.rp, render: (p) => <Rating value={p.rp} /> },
    { key: "sta", label: "Sta", title: "Stamina", align: "right", sort: (p) => p.stamina, render: (p) => p.stamina },
  ];
  return (
    <div className="lu-pitching">
      <div className="lu-pitching-main">
        <Tiles columns={2} dense>
          <StatTile label="Rotation OVR" value={rotationOvr} rating={rotationOvr} numeric />
          <StatTile label="Bullpen OVR" value={bullpenOvr} rating={bullpenOvr} numeric />
        </Tiles>
        <Section label="Weekend rotation">
          <div className="lu-staff-row three">{[0, 1, 2].map(turn)}</div>
        </Section>
        <div className="lu-staff-row three">
          <Section label="Midweek">{turn(3)}</Section>
          <Section label="Setup">
            <StaffCard title="Seventh and eighth" pitcher={pitcherOf(view, card.setup)} pick={{ kind: "setup" }} current={pick} role="RP" onPick={onPick} />
          </Section>
          <Section label="Closer">
            <StaffCard title="Ninth inning" pitcher={pitcherOf(view, card.closer)} pick={{ kind: "closer" }} current={pick} role="RP" onPick={onPick} />
          </Section>
        </div>
      </div>
      <div className="lu-side">
        <Section label="Bullpen" count={bullpen.length}>
          <DataTable<LineupPitcher> columns={columns} rows={bullpen} rowKey={(p) => p.player_id} compact defaultSort={{ key: "rp", desc: true }} />
        </Section>
      </div>
    </div>
  );
}

const readyIn = (days: number): string => (days === 0 ? "Available" : `Rest ${days}d`);

export function ReadinessTable({ view, card }: { view: LineupView; card: Card }) {
  const columns: Column<LineupPitcher>[] = [
    { key: "name", label: "Pitcher", main: true, render: (p) => p.name },
    { key: "role", label: "Role", hide: 2, render: (p) => roleOf(card, p.player_id) ?? "Relief" },
    {
      key: "ready",
      label: "Readiness",
      title: "Tired arms go shorter, with less stuff and control. Resting arms pitch only when needed.",
      sort: (p) => p.readiness.percent,
      render: (p) => <ReadinessPill pitcher={p} />,
    },
    { key: "p7", label: "7d pitches", title: "Pitches in the seven-day workload window", align: "right", hide: 2, render: (p) => p.readiness.pitches_7_days },
    { key: "start", label: "Start", title: "Expected availability as a starter, assuming no further pitching", render: (p) => readyIn(p.readiness.start_ready_in) },
    { key: "relief", label: "Relief", title: "Expected availability in relief, assuming no further pitching", render: (p) => readyIn(p.readiness.relief_ready_in) },
    { key: "limit", label: "SP / RP limit", title: "Pitch limits at this readiness; a struggling pitcher may leave earlier", align: "right", render: (p) => `${p.start_limit} / ${p.relief_limit}` },
  ];
  return (
    <Section
      label="Pitching readiness"
      actions={<span className="faint">{view.next_game_day !== null ? "Next game" : "As of"} {dayLabel(view.readiness_day)}</span>}
    >
      <DataTable<LineupPitcher> columns={columns} rows={view.pitchers} rowKey={(p) => p.player_id} compact />
    </Section>
  );
}
