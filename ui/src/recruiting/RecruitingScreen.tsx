// The Recruiting screen: the board and the user's targets in weeks 1 to 4,
// the signing waves on signing day, the signed board once signing closed,
// with the selected recruit's card beside them.
import { useCallback, useEffect, useMemo, useRef, useState } from "react";
import { api, type GameState, type Id } from "../frame/api";
import { Button } from "../controls/Button";
import { DataTable } from "../controls/DataTable";
import { Empty, ErrorText, Skeleton } from "../frame/feedback";
import { DetailPanel, FrameBody, Page, PageHeader } from "../frame/layout";
import { Segmented } from "../controls/Segmented";
import type { ShellScreenProps } from "../frame/shell/types";
import { readStored, writeStored } from "../frame/storage";
import {
  BOARD_LIMIT,
  anyFilter,
  boardView,
  defaultTab,
  isPitchingWeek,
  nextTarget,
  noFilters,
  rangeMid,
  sameIds,
  stageOf,
  unusedThisWeek,
  viewSelection,
  waveLabel,
  waveTitle,
  type BoardTab,
  type Filters,
  type PitchingView,
  type SigningView,
  type ViewInput,
} from "./board";
import { BoardToolbar } from "./BoardToolbar";
import { boardColumns, leadColumns, recruitColumns, revealChange, targetColumns, waitingColumns, type Reveal } from "./columns";
import { BudgetStrip, EyebrowParts, TargetsHeader, WaveHeader } from "./Headers";
import { snapshotOf, settled, type PitchSnapshot } from "./pitch";
import { PitchDialog } from "./PitchDialog";
import { Primer, primerLabels, primerSeen, type PrimerKind } from "./Primer";
import { RecruitCard, cardActions, type Receipt } from "./RecruitCard";
import { RosterView } from "./RosterView";
import { SigningResults } from "./SigningResults";
import { readCardEarly, useRecruitCard, useRecruiting } from "./useRecruiting";
import { useRecruitingKeys } from "./useRecruitingKeys";
import { WeekReportDialog } from "./WeekReportDialog";
import { WeekResultsDialog } from "./WeekResultsDialog";
import type { BoardRow, Pitch, SignReply, SigningReport, WeekReport, WeekResults } from "./types";
import "./recruiting.css";

// Kept for the whole program run: the board's filters and the last week seen.
let keptFilters: Filters = noFilters;
let lastSeen: { year: number; week: number } | null = null;

const AUTO_PITCH_KEY = "autoPitch";

type Dialog =
  | { kind: "report"; report: WeekReport }
  | { kind: "results"; results: WeekResults }
  | { kind: "signing"; report: SigningReport };

interface OpenPitch {
  pitch: Pitch;
  snapshot: PitchSnapshot;
  recruitName: string;
  coachName: string;
}

export function RecruitingScreen(props: ShellScreenProps) {
  const { game, programId, school, colors, version, eyebrow, actions, onGame, onLeftovers } = props;
  const week = game.recruiting_week ?? 0;
  const stage = stageOf(week);
  const signingDay = stage === "signing";
  const pitchingWeek = isPitchingWeek(week);

  const [selectedId, setSelectedId] = useState<Id | null>(null);
  const [tab, setTab] = useState<BoardTab>(defaultTab(stage));
  const [signingView, setSigningView] = useState<SigningView>("leads");
  const [pitchingView, setPitchingView] = useState<PitchingView>("targets");
  const [filters, setFiltersState] = useState<Filters>(keptFilters);
  const [picks, setPicks] = useState<ReadonlySet<Id>>(new Set());
  const [open, setOpen] = useState<OpenPitch | null>(null);
  const [receipt, setReceipt] = useState<Receipt | null>(null);
  const [reveal, setReveal] = useState<Reveal | null>(null);
  const [flash, setFlash] = useState<{ id: Id; dir: string } | null>(null);
  const [dialog, setDialog] = useState<Dialog | null>(null);
  const [heldReport, setHeldReport] = useState<WeekReport | null>(null);
  const [primer, setPrimer] = useState<PrimerKind | null>(null);
  const [autoPitch, setAutoPitchState] = useState(() => readStored(AUTO_PITCH_KEY) === "1");

  // The card the screen will show for a board just read, so that its read goes out before the board is drawn.
  const firstCard = useRef<(rows: BoardRow[]) => Id | null>(() => null);
  // The recruit on the card stays in the shortlist a reload reads.
  const cardRow = useRef<Id[]>([]);
  // A pitching week's Targets and Roster views, unfiltered, draw from the shortlist alone.
  const needWhole = !pitchingWeek || pitchingView === "board" || anyFilter(filters);
  const data = useRecruiting(programId, week, version, (r) => firstCard.current(r), needWhole, () => cardRow.current);
  const { rows, whole, state, roster, busy, error, run, reload, patchRows, setError } = data;

  const setFilters = (next: Filters) => {
    keptFilters = next;
    setFiltersState(next);
  };
  const setAutoPitch = (on: boolean) => {
    writeStored(AUTO_PITCH_KEY, on ? "1" : "0");
    setAutoPitchState(on);
  };

  // A new week, signing day or its close starts the views and picks afresh.
  useEffect(() => {
    setTab(defaultTab(stage));
    setSigningView("leads");
    setPicks(new Set());
    setReceipt(null);
    setReveal(null);
  }, [week, stage, game.can_advance]);

  // The week report opens on the first visit after the week moved on; primers the first time.
  useEffect(() => {
    const seen = lastSeen;
    lastSeen = { year: game.year, week };
    const kind: PrimerKind | null = pitchingWeek ? "recruiting" : signingDay ? "signing" : null;
    const showPrimer = kind !== null && !primerSeen(kind);
    if (showPrimer) setPrimer(kind);
    if (seen && seen.year === game.year && week > seen.week && week >= 2 && week <= 5) {
      let current = true;
      api.recruitingWeekReport<WeekReport>().then(
        (report) => {
          if (!current) return;
          if (showPrimer) setHeldReport(report);
          else setDialog({ kind: "report", report });
        },
        (failure: unknown) => current && setError(String(failure)),
      );
      return () => {
        current = false;
      };
    }
    return undefined;
  }, [game.year, week, pitchingWeek, signingDay, setError]);

  // Signing day: each new wave's picks start as the staff's recommendations.
  const appliedPicks = useRef<string>("");
  useEffect(() => {
    if (!signingDay || !state || state.week !== 5) return;
    const key = `${state.wave}|${state.recommended_signings.join(",")}`;
    if (key === appliedPicks.current) return;
    appliedPicks.current = key;
    setPicks(new Set(state.recommended_signings));
  }, [signingDay, state]);

  useEffect(() => onLeftovers(unusedThisWeek(state, week)), [state, week, onLeftovers]);

  const all = rows ?? [];
  const viewInput: ViewInput = { week, school, filters, tab, signingView, pitchingView };
  const view = useMemo(
    () => boardView(all, viewInput),
    [all, week, school, filters, tab, signingView, pitchingView],
  );
  const { tabs, shownTab, board, leads, waiting, targets, onView, viewName } = view;
  const selected = viewSelection(view, all, stage, selectedId);
  cardRow.current = selected ? [selected.id] : [];
  firstCard.current = (r) => viewSelection(boardView(r, viewInput), r, stage, selectedId)?.id ?? null;
  const card = useRecruitCard(selected?.id ?? null, data.reloadKey, setError);
  const shownCard = card && selected && card.recruit.id === selected.id && state ? card : undefined;

  // A freshly scouted row is marked for a moment with the way his range moved.
  useEffect(() => {
    if (!reveal) return;
    const row = all.find((r) => r.id === reveal.id);
    if (!row?.scouted) return;
    const change = revealChange(reveal.before, row.ovr)?.change ?? 0;
    setFlash({ id: row.id, dir: change >= 2 ? "up" : change <= -2 ? "down" : "even" });
    const timer = setTimeout(() => setFlash(null), 1400);
    return () => clearTimeout(timer);
  }, [reveal, all]);

  const onTarget = useCallback(
    async (row: BoardRow, on: boolean) => {
      patchRows((list) => list.map((r) => (r.id === row.id ? { ...r, target: on } : r)));
      // Either way the board reloads: a failure undoes the flip, a success redraws the card.
      await run(() => api.targetRecruit(row.id, on));
      reload();
    },
    [patchRows, run, reload],
  );

  const onPick = useCallback((row: BoardRow, on: boolean) => {
    setPicks((current) => {
      const next = new Set(current);
      if (on) next.add(row.id);
      else next.delete(row.id);
      return next;
    });
  }, []);

  // Kept across renders that only move the selection, so the table draws none of its rows again.
  const columns = useMemo(
    () => recruitColumns({ week, picks, reveal, onTarget: (r, on) => void onTarget(r, on), onPick }),
    [week, picks, reveal, onTarget, onPick],
  );

  const scout = async () => {
    if (!shownCard || !state) return;
    const row = shownCard.recruit;
    const before = row.ovr ? rangeMid(row.ovr) : null;
    const done = await run(() => api.scout(row.id));
    if (!done) return;
    setReveal({ id: row.id, before });
    setReceipt({ kind: "scout", recruitId: row.id, left: Math.max(0, state.scouts_max - state.scouts_used - 1), max: state.scouts_max });
    reload();
  };

  const pitchWith = async (coachId: Id) => {
    if (!shownCard || !state) return;
    const row = shownCard.recruit;
    const snapshot = snapshotOf(shownCard);
    const coach = state.coaches.find((c) => c.coach_id === coachId);
    const done = await run(() => (autoPitch ? api.pitchAuto<Pitch>(row.id, coachId) : api.pitchStart<Pitch>(row.id, coachId)));
    if (!done) return;
    setOpen({ pitch: done.value, snapshot, recruitName: `${row.first_name} ${row.last_name}`, coachName: coach?.name ?? "" });
    if (settled(done.value)) reload();
  };

  const play = async (cardIndex: number | null) => {
    const done = await run(() => api.pitchPlay<Pitch>(cardIndex as number));
    if (!done) return;
    setOpen((o) => (o ? { ...o, pitch: done.value } : o));
    if (settled(done.value)) reload();
  };

  const closePitch = () => {
    if (!open || !settled(open.pitch)) return;
    const { pitch, snapshot, coachName } = open;
    const busted = pitch.status === "busted";
    const coach = state?.coaches.find((c) => c.coach_id === pitch.coach_id);
    setReceipt({
      kind: "pitch",
      recruitId: pitch.recruit_id,
      coach: coachName,
      gain: busted ? pitch.gained : (pitch.result ?? pitch.gained),
      busted,
      oldRank: snapshot.rank,
      spent: pitch.budget - Math.max(0, pitch.remaining),
      budget: pitch.budget,
      coachLeft: coach ? Math.max(0, coach.max - coach.used) : 0,
    });
    setOpen(null);
    if (pitchingWeek && pitchingView === "targets") {
      const next = nextTarget(targets, pitch.recruit_id);
      if (next) setSelectedId(next.id);
    }
  };

  const suggest = async () => {
    if (await run(() => api.suggestTargets())) {
      setPitchingView("targets");
      reload();
    }
  };
  const openReport = async () => {
    const done = await run(() => api.recruitingWeekReport<WeekReport>());
    if (done) setDialog({ kind: "report", report: done.value });
  };
  const finishWeek = async () => {
    const done = await run(() => api.autoRecruitWeek<WeekResults>());
    if (!done) return;
    setDialog({ kind: "results", results: done.value });
    reload();
  };
  const sendWave = async () => {
    const done = await run(() => api.signRecruits<SignReply>([...picks]));
    if (!done) return;
    setPicks(new Set());
    setSigningView("leads");
    setSelectedId(null);
    setDialog({ kind: "signing", report: done.value.report });
    onGame(done.value.game as GameState);
    reload();
  };

  const actionsNow = shownCard && state ? cardActions(shownCard, state, pitchingWeek, busy, open !== null) : null;
  useRecruitingKeys({
    active: open === null && dialog === null && primer === null && !busy,
    onScout: actionsNow?.canScout ? () => void scout() : null,
    coaches: actionsNow?.canPitch && state ? state.coaches : [],
    onPitch: (coachId) => void pitchWith(coachId),
  });

  const closePrimer = () => {
    setPrimer(null);
    if (heldReport) {
      setDialog({ kind: "report", report: heldReport });
      setHeldReport(null);
    }
  };

  const allSpent =
    state !== undefined && state.coaches.every((c) => c.used >= c.max) && state.scouts_used >= state.scouts_max;
  const primerKind: PrimerKind = signingDay ? "signing" : "recruiting";
  const header = (
    <>
      {state && !signingDay && <BudgetStrip state={state} stage={stage} />}
      {week <= 5 && (
        <Button size="sm" variant="quiet" title={primerLabels[primerKind]} aria-label={primerLabels[primerKind]} onClick={() => setPrimer(primerKind)}>
          ?
        </Button>
      )}
      {pitchingWeek && (
        <Button size="sm" onClick={() => void finishWeek()} disabled={busy || allSpent}>
          CPU Finish Week
        </Button>
      )}
      {actions}
    </>
  );

  const pickedLeads = leads.filter((r) => picks.has(r.id));
  const recommended = state ? sameIds([...picks], state.recommended_signings) : true;
  const rowClass = (r: BoardRow) => {
    const marks: string[] = [];
    if (viewName === "leads") marks.push(picks.has(r.id) ? "rc-picked" : "rc-unpicked");
    else if (r.signed_with === null && r.pitched_this_week) marks.push("rc-pitched-row");
    if (flash && flash.id === r.id) marks.push(`rc-reveal ${flash.dir}`);
    return marks.join(" ") || undefined;
  };

  const tableColumns = useMemo(() => {
    if (viewName === "leads") return leadColumns(columns);
    if (viewName === "waiting") return waitingColumns(columns);
    if (viewName === "targets") return targetColumns(columns);
    return boardColumns(columns, signingDay);
  }, [columns, viewName, signingDay]);

  const showRoster = viewName === "roster";
  let main;
  if (!rows || (viewName === "board" && !whole)) main = error ? <ErrorText error={error} /> : <Skeleton rows={10} />;
  else if (rows.length === 0) main = <Empty title="No recruits" />;
  else if (showRoster)
    main = roster ? (
      <RosterView
        players={roster}
        picks={signingDay ? pickedLeads : targets.filter((r) => r.rank === 1)}
        pickLabel={signingDay ? "this wave" : "leading"}
        selectedId={selected?.id ?? null}
        onSelect={setSelectedId}
      />
    ) : (
      <Skeleton rows={6} />
    );
  else
    main = (
      <DataTable
        key={viewName}
        className="rec-table"
        columns={tableColumns}
        rows={onView}
        rowKey={(r) => r.id}
        selectedKey={selected?.id ?? null}
        onSelect={(r) => {
          if (r.id !== selected?.id) readCardEarly(r.id, data.reloadKey);
          setSelectedId(r.id);
        }}
        rowClass={rowClass}
        limit={viewName === "board" ? BOARD_LIMIT : undefined}
        compact
      />
    );

  let summary = null;
  if (pitchingWeek && state)
    summary = (
      <>
        <TargetsHeader week={week} targets={targets} openSpots={state.open_slots} busy={busy} onReport={() => void openReport()} onSuggest={() => void suggest()} />
        <div className="rec-views">
          <Segmented
            label="View"
            value={pitchingView}
            onChange={setPitchingView}
            options={[
              { value: "targets", label: "Targets", count: targets.length },
              { value: "board", label: "Board" },
              { value: "roster", label: "Roster" },
            ]}
          />
          {pitchingView !== "board" && <ErrorText error={error} />}
        </div>
      </>
    );
  else if (signingDay && state)
    summary = (
      <>
        <WaveHeader
          state={state}
          leads={leads.length}
          picks={picks.size}
          label={waveLabel(picks.size, leads.length, state.open_slots)}
          title={waveTitle(leads.length, state.open_slots)}
          recommended={recommended}
          busy={busy}
          error={signingView === "board" ? null : error}
          onSuggested={() => setPicks(new Set(state.recommended_signings))}
          onClear={() => setPicks(new Set())}
          onWave={() => void sendWave()}
        />
        <div className="rec-views">
          <Segmented
            label="View"
            value={signingView}
            onChange={setSigningView}
            options={[
              { value: "leads", label: "Your Leads", count: leads.length },
              { value: "waiting", label: "Waiting On", count: waiting.length },
              { value: "board", label: "Board" },
              { value: "roster", label: "Roster" },
            ]}
          />
        </div>
      </>
    );

  const detail = (
    <DetailPanel>
      {shownCard && state ? (
        <RecruitCard
          card={shownCard}
          state={state}
          stage={stage}
          pitchingWeek={pitchingWeek}
          programId={programId}
          school={school}
          colors={colors}
          busy={busy}
          pitchOpen={open !== null}
          autoPitch={autoPitch}
          onAutoPitch={setAutoPitch}
          receipt={receipt}
          onTarget={(on) => void onTarget(shownCard.recruit, on)}
          onScout={() => void scout()}
          onPitch={(coachId) => void pitchWith(coachId)}
        />
      ) : rows && (rows.length === 0 || !selected) ? (
        <Empty title="No recruits" />
      ) : (
        <Skeleton rows={8} />
      )}
    </DetailPanel>
  );

  return (
    <FrameBody detail={detail} school={colors}>
      <Page className="recruiting">
        <PageHeader eyebrow={<EyebrowParts text={eyebrow} />} title={signingDay ? "Signing Day" : "Recruiting"} school={colors}>
          {header}
        </PageHeader>
        {summary}
        {viewName === "board" && whole && rows && rows.length > 0 && (
          <BoardToolbar
            tabs={tabs}
            tab={shownTab}
            onTab={setTab}
            filters={filters}
            onFilters={setFilters}
            total={board.length}
            signingDay={signingDay}
            error={error}
          />
        )}
        {main}
      </Page>
      {open && (
        <PitchDialog
          pitch={open.pitch}
          recruitName={open.recruitName}
          coachName={open.coachName}
          snapshot={open.snapshot}
          programId={programId}
          busy={busy}
          onPlay={(c) => void play(c)}
          onClose={closePitch}
        />
      )}
      {dialog?.kind === "report" && <WeekReportDialog report={dialog.report} onClose={() => setDialog(null)} />}
      {dialog?.kind === "results" && <WeekResultsDialog results={dialog.results} onClose={() => setDialog(null)} />}
      {dialog?.kind === "signing" && (
        <SigningResults report={dialog.report} board={all} school={school} onClose={() => setDialog(null)} />
      )}
      {primer && (
        <Primer kind={primer} programId={programId} finishLabel={primer === "recruiting" && week === 1 ? "Start Recruiting" : "Done"} onClose={closePrimer} />
      )}
    </FrameBody>
  );
}
