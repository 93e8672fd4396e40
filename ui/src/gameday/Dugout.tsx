// The dugout beside the live game: the user's bullpen, bench and lineup with
// the changes they allow, and both teams' box.
import { useEffect, useState, type ReactNode } from "react";
import type { GameAction, Id } from "../frame/api";
import { Button } from "../controls/Button";
import { DataTable, type Column } from "../controls/DataTable";
import { Empty } from "../frame/feedback";
import { DetailPanel, Section } from "../frame/layout";
import { PlayerLink } from "../frame/ProfileProvider";
import { PositionTag, Rating } from "../controls/Rating";
import { Segmented } from "../controls/Segmented";
import { Select } from "../controls/Select";
import { Meter, MiniBar } from "../controls/Tiles";
import { boxName, type BoxSide, type BoxTeam } from "../season/box/boxScore";
import { BoxTeamTables } from "../season/box/BoxTables";
import { batterUp, gloveAt, lastName, oddsFor, percent, player, userBats, type GameView, type LineupEntry } from "./gameView";
import { dayLine } from "./lines";
import type { Focus } from "./useGameDay";

export type DugoutTab = "bullpen" | "bench" | "lineup" | "box";

const BASE_CODES = ["1B", "2B", "3B"] as const;

/** The tab the dugout opens on: the box after the game, the bench while batting, the bullpen in the field. */
export function defaultTab(view: GameView): DugoutTab {
  if (view.state.over) return "box";
  return userBats(view) ? "bench" : "bullpen";
}

/** The box of both teams from the live game's own lines. */
export function boxTeams(view: GameView): [BoxTeam, BoxTeam] {
  const team = (side: 0 | 1): BoxTeam => {
    const t = view.teams[side];
    const s = view.state.teams[side];
    const name = (id: Id) => {
      const p = player(view, id);
      if (!p) return "—";
      const first = p.name.endsWith(` ${p.last}`) ? p.name.slice(0, -p.last.length - 1) : p.name;
      return boxName(first, p.last);
    };
    return {
      program_id: t.program_id,
      school: t.school,
      nickname: t.nickname,
      runs: s.runs,
      hits: s.hits,
      errors: s.errors,
      innings: s.innings,
      batting: s.batting.map((l) => ({
        player_id: l.player_id,
        name: name(l.player_id),
        position: l.position ?? "",
        ab: l.ab,
        r: l.r,
        h: l.h,
        rbi: l.rbi,
        bb: l.bb,
        so: l.so,
        doubles: l.doubles,
        triples: l.triples,
        hr: l.hr,
        sb: l.sb,
        entered: l.entered,
      })),
      pitching: s.pitching.map((l) => ({
        player_id: l.player_id,
        name: name(l.player_id),
        outs: l.outs,
        h: l.h,
        r: l.r,
        er: l.er,
        bb: l.bb,
        so: l.so,
        hr: l.hr,
        pitches: l.pitches,
        decision: l.decision,
      })),
    };
  };
  return [team(0), team(1)];
}

interface Row {
  id: Id;
}

function glove(value: number | null): ReactNode {
  return value === null ? <span className="faint">—</span> : <Rating value={value} />;
}

export interface DugoutProps {
  view: GameView;
  focus: Focus | null;
  /** Game buttons wait while a request, a staging or auto-play runs. */
  locked: boolean;
  onAction: (action: GameAction) => void;
}

export function Dugout({ view, focus, locked, onAction }: DugoutProps) {
  const state = view.state;
  const side = view.user_side;
  const mine = state.teams[side];
  const bats = userBats(view);
  const on = !state.over;
  const [tab, setTab] = useState<DugoutTab>(() => defaultTab(view));
  const [selected, setSelected] = useState<Id | null>(null);
  const [replace, setReplace] = useState<Id | null>(null);
  const [partner, setPartner] = useState<Id | null>(null);
  const [boxSide, setBoxSide] = useState<BoxSide>(side === 1 ? "1" : "0");

  // A new half or the end puts the dugout back on its usual tab, as the half is shown: an
  // effect run after the first paint could undo a tab picked in between.
  const halfKey = `${state.inning}-${state.top}-${state.over}`;
  const [shownHalf, setShownHalf] = useState(halfKey);
  if (shownHalf !== halfKey) {
    setShownHalf(halfKey);
    setTab(defaultTab(view));
    setSelected(null);
  }

  // Clicks on the field open the tab that acts on what was clicked.
  useEffect(() => {
    if (!focus) return;
    setSelected(null);
    if (focus.kind === "pitcher") setTab("bullpen");
    else setTab("bench");
    if (focus.kind === "fielder") setReplace(focus.id);
  }, [focus]);

  const name = (id: Id | null | undefined) => player(view, id)?.name ?? "—";
  const batter = batterUp(state);
  const batterEntry = mine.lineup.find((e) => e.id === batter);
  const fielders = mine.lineup.filter((e) => e.position !== "DH");

  const intent = (() => {
    if (!focus || !on) return null;
    if (focus.kind === "pitcher") return `Replace ${name(mine.pitcher.id)}`;
    if (focus.kind === "batter") return `Pinch hit for ${name(batter)}`;
    if (focus.kind === "runner") return `Pinch run for ${name(state.bases[focus.base])} · ${BASE_CODES[focus.base]}`;
    const entry = mine.lineup.find((e) => e.id === focus.id);
    return `Replace ${name(focus.id)} · ${entry?.position ?? ""}`;
  })();

  const pickTab = (next: DugoutTab) => {
    setTab(next);
    setSelected(null);
  };

  const bullpen = () => {
    const columns: Column<Row>[] = [
      {
        key: "reliever",
        label: "Reliever",
        render: (r) => (
          <span className="gd-wrap">
            {name(r.id)} <span className="faint">{player(view, r.id)?.hand}</span>
          </span>
        ),
      },
      { key: "rp", label: "RP", title: "OVR in relief", align: "center", render: (r) => <Rating value={player(view, r.id)?.ovr[1] ?? null} /> },
      {
        key: "ready",
        label: "Ready",
        render: (r) => {
          const ready = player(view, r.id)?.readiness;
          return (
            <span className="gd-ready">
              <MiniBar value={ready?.percent ?? 100} tone={ready?.relief_available === false ? "bad" : "good"} width={32} />
              <span className="num">{ready?.percent ?? 100}</span>
            </span>
          );
        },
      },
      { key: "lim", label: "Lim", title: "Pitches before he tires", align: "right", render: (r) => <span className="num">{player(view, r.id)?.limit ?? "—"}</span> },
    ];
    if (state.pen_odds.length > 0) {
      columns.push({
        key: "reach",
        label: "Reach",
        title: "Chance the batter reaches against him",
        align: "right",
        render: (r) => <span className="num">{percent(oddsFor(state.pen_odds, r.id)?.reach)}</span>,
      });
    }
    return (
      <>
        <Section label="On the mound">
          <b>{name(mine.pitcher.id)}</b>
          <Meter label="Pitches" value={mine.pitcher.pitches} max={mine.pitcher.limit} />
        </Section>
        {mine.bullpen.length === 0 ? (
          <Empty title="Bullpen empty" />
        ) : (
          <DataTable<Row>
            compact
            columns={columns}
            rows={mine.bullpen.map((id) => ({ id }))}
            rowKey={(r) => r.id}
            selectedKey={selected}
            onSelect={(r) => setSelected(r.id)}
          />
        )}
        {selected !== null && mine.bullpen.includes(selected) && (
          <Button
            variant="primary"
            disabled={locked || !on || bats}
            title={bats ? "Change pitchers when you take the field" : undefined}
            onClick={() => onAction({ kind: "pitcher", id: selected })}
          >
            Bring In {lastName(view, selected)}
          </Button>
        )}
      </>
    );
  };

  const benchActions = (id: Id) => {
    if (!on) return null;
    if (bats) {
      const bases = state.bases.flatMap((runner, base) => {
        if (runner === null || focus?.kind === "batter") return [];
        if (focus?.kind === "runner" && focus.base !== base) return [];
        return [{ runner, base: base as 0 | 1 | 2 }];
      });
      const at = batterEntry?.position;
      return (
        <div className="gd-actions">
          {focus?.kind !== "runner" && (
            <Button variant="primary" disabled={locked} onClick={() => onAction({ kind: "pinch_hit", id })}>
              Pinch Hit for {lastName(view, batter)}
            </Button>
          )}
          {bases.map(({ runner, base }) => (
            <Button key={base} disabled={locked} onClick={() => onAction({ kind: "pinch_run", base, id })}>
              Run for {lastName(view, runner)} ({BASE_CODES[base]})
            </Button>
          ))}
          {at && at !== "DH" && (
            <span className="muted">
              Glove at {at}: {gloveAt(player(view, id), at) ?? "—"}
            </span>
          )}
        </div>
      );
    }
    const out = fielders.some((e) => e.id === replace) ? replace : (fielders[0]?.id ?? null);
    return (
      <div className="gd-actions">
        <Select<Id>
          label="Replace"
          value={out}
          options={fielders.map((e) => ({
            value: e.id,
            label: `${name(e.id)} · ${e.position}`,
            sub: `Glove ${gloveAt(player(view, e.id), e.position) ?? "—"} → ${gloveAt(player(view, id), e.position) ?? "—"}`,
          }))}
          onChange={setReplace}
        />
        <Button
          variant="primary"
          disabled={locked || out === null}
          onClick={() => out !== null && onAction({ kind: "defense", id, out })}
        >
          Put In {lastName(view, id)}
        </Button>
      </div>
    );
  };

  const bench = () => {
    const columns: Column<Row>[] = [
      {
        key: "bench",
        label: "Bench",
        render: (r) => {
          const p = player(view, r.id);
          return (
            <span className="cell-name gd-wrap">
              <span>{p?.name ?? "—"}</span>
              <span className="faint">
                {p?.listed} · {p?.hand}
              </span>
            </span>
          );
        },
      },
      { key: "con", label: "Con", align: "center", render: (r) => <Rating value={player(view, r.id)?.ratings[0] ?? null} /> },
      { key: "pow", label: "Pow", align: "center", render: (r) => <Rating value={player(view, r.id)?.ratings[1] ?? null} /> },
      { key: "spd", label: "Spd", align: "center", render: (r) => <Rating value={player(view, r.id)?.ratings[3] ?? null} /> },
    ];
    if (state.bench_odds.length > 0) {
      columns.push({
        key: "reach",
        label: "Reach",
        title: "Chance he reaches against this pitcher",
        align: "right",
        render: (r) => <span className="num">{percent(oddsFor(state.bench_odds, r.id)?.reach)}</span>,
      });
    }
    return (
      <>
        {mine.bench.length === 0 ? (
          <Empty title="Bench empty" />
        ) : (
          <DataTable<Row>
            compact
            columns={columns}
            rows={mine.bench.map((id) => ({ id }))}
            rowKey={(r) => r.id}
            selectedKey={selected}
            onSelect={(r) => setSelected(r.id)}
          />
        )}
        {selected !== null && mine.bench.includes(selected) && benchActions(selected)}
      </>
    );
  };

  const lineup = () => {
    const columns: Column<LineupEntry>[] = [
      {
        key: "n",
        label: "#",
        width: 28,
        render: (e) => {
          const place = mine.lineup.indexOf(e) + 1;
          return <span className={bats && e.id === batter ? "num gd-due" : "num faint"}>{place}</span>;
        },
      },
      {
        key: "player",
        label: "Player",
        render: (e) => (
          <span className="gd-wrap">
            <PlayerLink id={e.id}>{name(e.id)}</PlayerLink>
          </span>
        ),
      },
      { key: "pos", label: "Pos", render: (e) => <PositionTag position={e.position} quiet /> },
      { key: "gl", label: "Gl", title: "Glove at his position", align: "center", render: (e) => glove(gloveAt(player(view, e.id), e.position)) },
      {
        key: "today",
        label: "Today",
        render: (e) => <span className="muted gd-wrap">{dayLine(mine.batting.find((l) => l.player_id === e.id))}</span>,
      },
    ];
    const chosen = mine.lineup.find((e) => e.id === selected);
    const others = fielders.filter((e) => e.id !== selected);
    const partnerId = others.some((e) => e.id === partner) ? partner : (others[0]?.id ?? null);
    const me = player(view, selected);
    return (
      <>
        <DataTable<LineupEntry>
          compact
          columns={columns}
          rows={mine.lineup}
          rowKey={(e) => e.id}
          selectedKey={selected}
          onSelect={(e) => setSelected(e.id)}
        />
        {chosen && chosen.position !== "DH" && !bats && on && (
          <div className="gd-actions">
            <Select<Id>
              label="Switch with"
              value={partnerId}
              options={others.map((e) => ({
                value: e.id,
                label: `${name(e.id)} · ${e.position}`,
                sub: `${me?.last ?? "—"} ${gloveAt(me, e.position) ?? "—"} at ${e.position}`,
              }))}
              onChange={setPartner}
            />
            <Button
              variant="primary"
              disabled={locked || partnerId === null}
              onClick={() => partnerId !== null && onAction({ kind: "switch", a: chosen.id, b: partnerId })}
            >
              Switch Positions
            </Button>
          </div>
        )}
      </>
    );
  };

  const box = () => <BoxTeamTables teams={boxTeams(view)} side={boxSide} onSide={setBoxSide} />;

  return (
    <DetailPanel>
      <div className="gd-dugout">
        <div className="gd-dugout-head">
          <span className="eyebrow">{view.teams[side].school} dugout</span>
          {intent && (
            <span className="gd-intent">
              {intent}
              {focus?.kind === "fielder" && tab === "bench" && (
                <Button
                  size="sm"
                  variant="quiet"
                  onClick={() => {
                    setTab("lineup");
                    setSelected(focus.id);
                  }}
                >
                  Switch instead
                </Button>
              )}
            </span>
          )}
        </div>
        <Segmented<DugoutTab>
          label="Dugout"
          size="sm"
          value={tab}
          onChange={pickTab}
          options={[
            { value: "bullpen", label: "Bullpen", count: mine.bullpen.length },
            { value: "bench", label: "Bench", count: mine.bench.length },
            { value: "lineup", label: "Lineup" },
            { value: "box", label: "Box" },
          ]}
        />
        {tab === "bullpen" && bullpen()}
        {tab === "bench" && bench()}
        {tab === "lineup" && lineup()}
        {tab === "box" && box()}
      </div>
    </DetailPanel>
  );
}
