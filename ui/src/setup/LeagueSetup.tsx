// The New Game screen: pick a universe, set the rules, realign the
// conferences, name the save and start the game.
import { useCallback, useMemo, useRef, useState } from "react";
import { api, defaultRules, type GameState, type Rules } from "../frame/api";
import { Button } from "../controls/Button";
import { Icon } from "../controls/Icon";
import { FrameBody, Page, PageHeader } from "../frame/layout";
import { useUnsavedEdits } from "../frame/unsavedEdits";
import { applyNaming } from "../format/naming";
import { Segmented } from "../controls/Segmented";
import { ToastProvider, useToast } from "../dialogs/toasts";
import { ConferencesStep } from "./ConferencesStep";
import { ImportDialog } from "./ImportDialog";
import { ProgramDialog } from "./ProgramDialog";
import { RulesForm } from "./RulesForm";
import { SaveUniverseDialog } from "./SaveUniverseDialog";
import { SetupSummary } from "./SetupSummary";
import {
  buildUniverse,
  conferenceProblems,
  fieldFor,
  isRealigned,
  sameProgram,
  type Program,
  type Universe,
  type UniverseSummary,
} from "./universe";
import { UniverseGuide } from "./UniverseGuide";
import { UniverseStep } from "./UniverseStep";
import { useTierPreview } from "./useTierPreview";
import { useUniverseLibrary } from "./useUniverseLibrary";

export interface LeagueSetupProps {
  onCreated: (state: GameState) => void;
  onBack: () => void;
}

const steps = [
  { value: "universe", label: "Universe" },
  { value: "rules", label: "Rules" },
  { value: "conferences", label: "Conferences" },
] as const;
type Step = (typeof steps)[number]["value"];

type Dialog =
  | { kind: "import" }
  | { kind: "guide" }
  | { kind: "save" }
  | { kind: "program"; key: string }
  | null;

export function LeagueSetup(props: LeagueSetupProps) {
  return (
    <ToastProvider>
      <SetupScreen {...props} />
    </ToastProvider>
  );
}

function SetupScreen({ onCreated, onBack }: LeagueSetupProps) {
  const toast = useToast();
  const [rules, setRules] = useState<Rules>({ ...defaultRules });
  const [step, setStep] = useState(0);
  const [furthest, setFurthest] = useState(0);
  const [saveName, setSaveName] = useState("");
  const [error, setError] = useState<unknown>(null);
  const [creating, setCreating] = useState(false);
  const [dialog, setDialog] = useState<Dialog>(null);
  const dirty = useRef(false);

  const onDetail = useCallback((loaded: Universe) => {
    setRules((r) => ({ ...r, field: fieldFor(r.field, loaded.programs.length) }));
  }, []);
  const library = useUniverseLibrary({ isDirty: () => dirty.current, onError: setError, onDetail });
  const { list, selected, detail, league, edits } = library;

  const realigned = detail !== null && isRealigned(detail, league);
  const edited = edits.size > 0;
  const modified = realigned || edited;
  dirty.current = modified;

  // The new league's programs, conferences and rules as the player changed them: starting
  // the game stores them all, saving the universe its programs and conferences. No single
  // save stores them, so closing asks without offering one.
  const rulesBase = detail ? { ...defaultRules, field: fieldFor(defaultRules.field, detail.programs.length) } : defaultRules;
  const rulesChanged = (Object.keys(rulesBase) as Array<keyof Rules>).some((key) => rules[key] !== rulesBase[key]);
  useUnsavedEdits((modified || rulesChanged) && !creating);

  // The postseason and award texts read in the selected universe's names.
  applyNaming(detail?.naming ?? null);

  const promotion = rules.promotion > 0;
  const universe = useMemo(() => (detail ? buildUniverse(detail, league, edits) : null), [detail, league, edits]);
  const tiers = useTierPreview(universe, promotion, detail, setError);
  const problems = promotion ? [] : conferenceProblems(league.conferences, league.members);
  const inUse = new Set(league.members.map((m) => m.conference)).size;
  const conferenceCount = promotion ? (tiers?.conferences.length ?? null) : inUse;
  const row = list?.find((r) => r.id === selected);

  const go = (to: number) => {
    setStep(to);
    setFurthest((f) => Math.max(f, to));
  };

  const start = async () => {
    if (!universe) return;
    setCreating(true);
    setError(null);
    try {
      onCreated(await api.createSave(saveName.trim(), universe, rules));
    } catch (failure) {
      setError(failure);
      setCreating(false);
    }
  };

  const remove = (target: UniverseSummary) => {
    api.deleteUniverse(target.id).then(
      () => {
        toast({ title: "Universe deleted", body: target.name });
        library.reload();
      },
      setError,
    );
  };

  const showFiles = () => {
    api.showUniverseFiles(row && !row.builtin ? row.id : "builtin").catch(setError);
  };

  const added = (summary: UniverseSummary, title: string) => {
    toast({ title, body: `${summary.name} · ${summary.programs} schools` });
    library.reload(summary.id);
  };

  const saveProgram = (key: string, saved: Program) => {
    const loaded = detail?.programs.find((p) => p.school === key);
    const next = new Map(edits);
    if (loaded && sameProgram(saved, loaded)) next.delete(key);
    else next.set(key, saved);
    library.setEdits(next);
    library.setLeague({
      conferences: league.conferences,
      members: league.members.map((m) =>
        m.key === key
          ? {
              ...m,
              school: saved.school,
              nickname: saved.nickname,
              prestige: saved.prestige,
              primary: saved.primary,
              secondary: saved.secondary,
            }
          : m,
      ),
    });
    setDialog(null);
  };

  const saveAs = async (name: string) => {
    if (!detail) return;
    const summary = await api.saveUniverse<UniverseSummary>(buildUniverse(detail, league, edits, name));
    setDialog(null);
    toast({ title: "Universe saved", body: summary.name });
    library.reload(summary.id);
  };

  const stepKey: Step = steps[step]!.value;
  const lastStep = step === steps.length - 1;
  const canStart =
    detail !== null && saveName.trim() !== "" && problems.length === 0 && (!promotion || tiers !== null) && !creating;

  let content;
  if (stepKey === "universe") {
    content = (
      <UniverseStep
        list={list}
        selected={selected}
        onSelect={library.select}
        onImport={() => setDialog({ kind: "import" })}
        onGuide={() => setDialog({ kind: "guide" })}
        onShowFiles={showFiles}
        onDelete={remove}
      />
    );
  } else if (stepKey === "rules") {
    content = (
      <div className="page-scroll">
        <RulesForm rules={rules} onChange={setRules} programs={league.members.length} conferences={conferenceCount ?? inUse} />
      </div>
    );
  } else {
    content = (
      <ConferencesStep
        detail={detail}
        league={league}
        onLeague={library.setLeague}
        onEdit={(key) => setDialog({ kind: "program", key })}
        tiers={promotion ? tiers : undefined}
        modified={modified}
        problems={problems}
        onSaveAs={() => setDialog({ kind: "save" })}
        onReset={library.reset}
        count={conferenceCount}
      />
    );
  }

  const programDialog = () => {
    if (dialog?.kind !== "program" || !detail) return null;
    const key = dialog.key;
    const program = edits.get(key) ?? detail.programs.find((p) => p.school === key);
    if (!program) return null;
    return (
      <ProgramDialog
        program={program}
        otherSchools={league.members.filter((m) => m.key !== key).map((m) => m.school)}
        onSave={(saved) => saveProgram(key, saved)}
        onClose={() => setDialog(null)}
      />
    );
  };

  const summary = (
    <SetupSummary
      universe={detail ? detail.name : null}
      change={modified ? (edited ? "edited" : "realigned") : null}
      rowError={row?.error ?? null}
      schools={league.members.length}
      conferences={conferenceCount}
      rules={rules}
      problems={problems}
      lastStep={lastStep}
      nextLabel={lastStep ? null : steps[step + 1]!.label}
      onNext={() => go(step + 1)}
      onBack={step > 0 ? () => setStep(step - 1) : null}
      saveName={saveName}
      onSaveName={setSaveName}
      canStart={canStart}
      creating={creating}
      onStart={() => void start()}
      error={error}
    />
  );

  return (
    <div className="frame solo">
      <FrameBody detail={summary}>
        <Page className="setup">
          <PageHeader eyebrow="New Game" title="League Setup">
            <Segmented
              label="Setup"
              value={stepKey}
              options={steps.map((s, index) => ({ value: s.value, label: s.label, disabled: index > furthest }))}
              onChange={(value) => go(steps.findIndex((s) => s.value === value))}
            />
            <Button variant="quiet" onClick={onBack}>
              <Icon name="exit" /> Main Menu
            </Button>
          </PageHeader>
          {content}
        </Page>
      </FrameBody>
      {dialog?.kind === "import" && (
        <ImportDialog
          onImported={(summary) => {
            setDialog(null);
            added(summary, "Universe imported");
          }}
          onClose={() => setDialog(null)}
        />
      )}
      {dialog?.kind === "guide" && (
        <UniverseGuide
          onAdded={(summary) => added(summary, "Sample added")}
          onImport={() => setDialog({ kind: "import" })}
          onClose={() => setDialog(null)}
        />
      )}
      {dialog?.kind === "save" && detail && (
        <SaveUniverseDialog
          initialName={`${detail.name} ${edited ? "Edited" : "Realigned"}`}
          onSave={saveAs}
          onClose={() => setDialog(null)}
        />
      )}
      {programDialog()}
    </div>
  );
}
