// The season's brackets: the national champion, the program's own run and the
// brackets by stage (the field as a tree, conference tournaments, regionals,
// supers and the final rounds).
import { useEffect, useMemo, useState } from "react";
import { api, type Id, type Rules } from "../../frame/api";
import { ConferenceLink } from "../../frame/ConferenceLink";
import { Empty, ErrorText, Skeleton } from "../../frame/feedback";
import { Icon } from "../../controls/Icon";
import { FrameBody, Page, PageHeader, Section } from "../../frame/layout";
import { renameTerms as n, stageLabels } from "../../format/naming";
import { ProgramLink } from "../../frame/ProgramLink";
import { SchoolMark, useSchool, useSchoolTheme } from "../../frame/school";
import type { ScheduleRow, ShellScreenProps } from "../../frame/shell/types";
import { BoxScorePanel } from "../box/BoxScorePanel";
import { postseasonRounds } from "../postseason";
import { useGamePreview } from "../preview/GamePreview";
import { BracketRow } from "./BracketRow";
import { byStage, conferenceGroups, runState, runStatus, shortStage, type Bracket, type NextGame } from "./brackets";
import { BracketTree } from "./BracketTree";
import { FullBracket, type GameOpen } from "./FullBracket";
import { bracketHelp, RulesHelp, tabHelp, type TabKey } from "./rulesHelp";

const DEFAULT_RULES: Pick<Rules, "field" | "automatic_bids" | "conference_tournaments"> = {
  field: 64,
  automatic_bids: true,
  conference_tournaments: "standard",
};

type Tab = "field" | "conference" | "regional" | "super" | "cws";

type Props = Pick<ShellScreenProps, "programId" | "eyebrow" | "actions" | "version" | "conference"> & { standing: string | null };

function nextPostseasonGame(rows: readonly ScheduleRow[]): NextGame | null {
  const row = rows.find((r) => r.stage !== "regular" && r.runs_for === null);
  return row ? { home: row.home, opponent_id: row.opponent_id, opponent: row.opponent, stage: row.stage } : null;
}

export function PostseasonScreen({ programId, conference, eyebrow, actions, version, standing }: Props) {
  const [brackets, setBrackets] = useState<Bracket[] | null>(null);
  const [next, setNext] = useState<NextGame | null>(null);
  const [rules, setRules] = useState(DEFAULT_RULES);
  const [error, setError] = useState<unknown>(null);
  const [detail, setDetail] = useState<Id | null>(null);
  const [tab, setTab] = useState<Tab | null>(null);
  const [step, setStep] = useState<Id | null>(null);
  const [opened, setOpened] = useState<ReadonlySet<Id>>(new Set());
  const [scrollTo, setScrollTo] = useState<Id | null>(null);
  const [group, setGroup] = useState<string | null>(null);
  const openPreview = useGamePreview();

  useEffect(() => {
    let live = true;
    const fail = (failure: unknown) => live && setError(failure ?? "failed");
    api.brackets<Bracket[]>().then((reply) => live && setBrackets(reply), fail);
    api.schedule<ScheduleRow[]>(programId).then((rows) => live && setNext(nextPostseasonGame(rows)), fail);
    api.leagueRules().then((reply) => live && setRules(reply), fail);
    return () => {
      live = false;
    };
  }, [programId, version]);

  useEffect(() => {
    if (scrollTo === null) return;
    document.getElementById(`bracket-${scrollTo}`)?.scrollIntoView({ block: "nearest", behavior: "smooth" });
    setScrollTo(null);
  }, [scrollTo]);

  const open: GameOpen = { onPlayed: setDetail, onPreview: openPreview };
  const all = brackets ?? [];
  const groups = useMemo(() => conferenceGroups(all), [all]);
  const help = (b: Bracket) => <RulesHelp help={bracketHelp(b, all, rules)} />;
  const full = (b: Bracket, title = b.stage === "conference" ? <ConferenceLink conference={groupOf(b)}>{b.name}</ConferenceLink> : b.name) => (
    <FullBracket key={b.id} bracket={b} programId={programId} title={title} help={help(b)} open={open} />
  );
  const groupOf = (b: Bracket) => groups.find((g) => g.brackets.includes(b))?.abbrev ?? "";

  const has = (stage: Bracket["stage"]) => all.some((b) => b.stage === stage);
  const national = has("regional") || has("super") || has("cws");
  const tabs: Array<{ key: Tab; label: string; help: TabKey }> = [
    ...(national ? [{ key: "field" as const, label: `Field of ${rules.field}`, help: "field" as const }] : []),
    ...(has("conference") ? [{ key: "conference" as const, label: "Conf Tourneys", help: "conference" as const }] : []),
    ...(has("regional") ? [{ key: "regional" as const, label: "Regionals", help: "regional" as const }] : []),
    ...(has("super") ? [{ key: "super" as const, label: "Supers", help: "super" as const }] : []),
    ...(has("cws") || has("final") ? [{ key: "cws" as const, label: n("CWS"), help: "cws" as const }] : []),
  ];
  const latest: Tab | undefined = (["cws", "super", "regional", "conference"] as const).find((k) => tabs.some((t) => t.key === k));
  const current: Tab = tab !== null && tabs.some((t) => t.key === tab) ? tab : (latest ?? "conference");

  const chooseInTree = (b: Bracket) => {
    const target: Tab = b.stage === "final" ? "cws" : (b.stage as Tab);
    setTab(target);
    setOpened((set) => new Set(set).add(b.id));
    setScrollTo(b.id);
  };

  const body = () => {
    if (!brackets) return error === null && <Skeleton />;
    if (brackets.length === 0) return <Empty title="Postseason not started" />;
    const final = brackets.find((b) => b.stage === "final");
    return (
      <>
        {final && final.champion_id !== null && <ChampionBand bracket={final} />}
        <YourRun brackets={brackets} programId={programId} standing={standing} next={next} step={step} onStep={setStep} full={full} />
        <div className="postseason-tabs">
          <div className="segmented postseason-stages" role="group" aria-label="Stage">
            {tabs.map((t) => (
              <span key={t.key} className="postseason-stage" data-current={t.key === current ? "true" : undefined}>
                <button type="button" aria-pressed={t.key === current} onClick={() => setTab(t.key)}>
                  {t.label}
                </button>
                <RulesHelp help={tabHelp(t.help, rules)} />
              </span>
            ))}
          </div>
        </div>
        {current === "field" && (
          <BracketTree
            field={rules.field}
            brackets={brackets}
            programId={programId}
            heads={[
              ...postseasonRounds(rules.field).map((round) => (
                <span key={round} className="eyebrow">
                  {round === "regional" ? "Regionals" : round === "super" ? "Supers" : n("Omaha")}
                  <RulesHelp help={tabHelp(round, rules)} />
                </span>
              )),
              <span key="champion" className="eyebrow">
                Champion
                <RulesHelp help={tabHelp("final", rules)} />
              </span>,
            ]}
            onChoose={chooseInTree}
          />
        )}
        {current === "conference" && (
          <ConferenceTab groups={groups} programId={programId} conference={conference} chosen={group} onChoose={setGroup} full={full} />
        )}
        {(current === "regional" || current === "super") && (
          <div className="bracket-rows">
            {brackets
              .filter((b) => b.stage === current)
              .sort((a, b) => a.number - b.number)
              .map((b) => (
                <BracketRow
                  key={b.id}
                  bracket={b}
                  mine={b.teams.some((t) => t.program_id === programId)}
                  open={opened.has(b.id)}
                  onToggle={() =>
                    setOpened((set) => {
                      const nextSet = new Set(set);
                      if (!nextSet.delete(b.id)) nextSet.add(b.id);
                      return nextSet;
                    })
                  }
                  help={help(b)}
                >
                  {full(b)}
                </BracketRow>
              ))}
          </div>
        )}
        {current === "cws" && (
          <div className="cws-cards">
            {brackets
              .filter((b) => b.stage === "cws" || b.stage === "final")
              .sort((a, b) => (a.stage === "final" ? -1 : 0) - (b.stage === "final" ? -1 : 0) || a.number - b.number)
              .map((b) => full(b, b.name))}
          </div>
        )}
      </>
    );
  };

  return (
    <FrameBody detail={detail !== null ? <BoxScorePanel gameId={detail} programId={programId} onClose={() => setDetail(null)} /> : undefined}>
      <Page className="postseason">
        <PageHeader eyebrow={eyebrow} title="Postseason">
          {actions}
        </PageHeader>
        <ErrorText error={error} />
        {body()}
      </Page>
    </FrameBody>
  );
}

function ChampionBand({ bracket }: { bracket: Bracket }) {
  const theme = useSchoolTheme();
  const id = bracket.champion_id as Id;
  const team = bracket.teams.find((t) => t.program_id === id);
  const nickname = useSchool(id)?.nickname;
  return (
    <div className="champ-band school-band" style={theme(id)}>
      <Icon name="trophy" size={28} />
      <div className="champ-id">
        <span className="eyebrow">National Champion</span>
        <span className="champ-school">
          <ProgramLink id={id} bare>
            {team?.school ?? ""}
          </ProgramLink>{" "}
          {typeof nickname === "string" && <span className="nick">{nickname}</span>}
        </span>
      </div>
      {team && (
        <span className="champ-record num">
          {team.w}-{team.l}
        </span>
      )}
    </div>
  );
}

function YourRun({
  brackets,
  programId,
  standing,
  next,
  step,
  onStep,
  full,
}: {
  brackets: Bracket[];
  programId: Id;
  standing: string | null;
  next: NextGame | null;
  step: Id | null;
  onStep: (id: Id) => void;
  full: (b: Bracket) => React.ReactNode;
}) {
  const school = useSchool(programId)?.school;
  const mine = brackets.filter((b) => b.teams.some((t) => t.program_id === programId)).sort(byStage);
  const status = runStatus(standing, mine, brackets, next, programId);
  const statusNode =
    status.kind === "next" ? (
      <span>
        Next: {status.game.home ? "vs" : "at"} <ProgramLink id={status.game.opponent_id}>{status.game.opponent}</ProgramLink> ·{" "}
        {Object.hasOwn(stageLabels, status.game.stage) ? stageLabels[status.game.stage as keyof typeof stageLabels] : status.game.stage}
      </span>
    ) : (
      <span className={status.kind === "champion" || status.kind === "won" ? "good" : status.kind === "out" || status.kind === "missed" ? "bad" : "muted"}>
        {status.text}
      </span>
    );
  if (mine.length === 0) return <Section label="Your run" actions={statusNode} />;
  const chosen = mine.find((b) => b.id === step) ?? mine[mine.length - 1];
  return (
    <Section label={school ?? "Your run"} actions={statusNode}>
      <div className="run-steps">
        {mine.map((b) => {
          const team = b.teams.find((t) => t.program_id === programId);
          const state = runState(b, programId);
          return (
            <button key={b.id} type="button" className="run-step" aria-pressed={b.id === chosen.id} onClick={() => onStep(b.id)}>
              <span className="label">{shortStage(b)}</span>
              <span className="num">
                {team?.w ?? 0}-{team?.l ?? 0}
              </span>
              <span className={state === "Won" ? "good" : state === "Out" ? "bad" : "muted"}>{state}</span>
            </button>
          );
        })}
      </div>
      {full(chosen)}
    </Section>
  );
}

function ConferenceTab({
  groups,
  programId,
  conference,
  chosen,
  onChoose,
  full,
}: {
  groups: ReturnType<typeof conferenceGroups>;
  programId: Id;
  conference: string | null;
  chosen: string | null;
  onChoose: (abbrev: string) => void;
  full: (b: Bracket) => React.ReactNode;
}) {
  const own =
    groups.find((g) => g.abbrev === conference) ?? groups.find((g) => g.brackets.some((b) => b.teams.some((t) => t.program_id === programId)));
  const ordered = [...(own ? [own] : []), ...groups.filter((g) => g !== own).sort((a, b) => a.abbrev.localeCompare(b.abbrev))];
  const shown = ordered.find((g) => g.abbrev === chosen) ?? ordered[0];
  return (
    <>
      <div className="conf-picker" role="group" aria-label="Conference tournament">
        {ordered.map((g) => (
          <button
            key={g.abbrev}
            type="button"
            aria-pressed={g === shown}
            title={g === own ? `${g.abbrev} · Yours` : g.abbrev}
            onClick={() => onChoose(g.abbrev)}
          >
            <strong>{g.abbrev}</strong>
            {g.champion !== null ? <SchoolMark id={g.champion} /> : <span className="faint">{g.left} left</span>}
          </button>
        ))}
      </div>
      {shown && <div className="cws-cards">{shown.brackets.map((b) => full(b))}</div>}
    </>
  );
}
