// A regional or super regional as one row: a summary that opens to the full bracket.
import type { ReactNode } from "react";
import { ConferenceLink } from "../../frame/ConferenceLink";
import { Icon } from "../../controls/Icon";
import { SchoolName } from "../../frame/school";
import { bracketPlayed, isOut, type Bracket, type BracketTeam } from "./brackets";

function Team({ t, bold = false }: { t: BracketTeam; bold?: boolean }) {
  return <SchoolName id={t.program_id}>{bold ? <strong>{t.school}</strong> : t.school}</SchoolName>;
}

function joined(items: ReactNode[]): ReactNode[] {
  return items.flatMap((item, i) => (i === 0 ? [item] : [" · ", item]));
}

export function bracketSummary(b: Bracket): ReactNode {
  const champ = b.teams.find((t) => t.program_id === b.champion_id);
  if (champ) {
    if (b.format === "series") {
      const other = b.teams.find((t) => t.program_id !== champ.program_id);
      return (
        <>
          <Team t={champ} bold /> def. {other && <Team t={other} />} {champ.w}-{other?.w ?? 0}
        </>
      );
    }
    return (
      <>
        <Team t={champ} bold /> {champ.w}-{champ.l}
      </>
    );
  }
  if (b.games.some(bracketPlayed)) {
    return joined(
      b.teams
        .filter((t) => !isOut(b, t))
        .map((t) => (
          <span key={t.program_id}>
            <Team t={t} /> {t.w}-{t.l}
          </span>
        )),
    );
  }
  return joined(b.teams.map((t) => <Team key={t.program_id} t={t} />));
}

export function BracketRow({
  bracket,
  mine,
  open,
  onToggle,
  help,
  children,
}: {
  bracket: Bracket;
  mine: boolean;
  open: boolean;
  onToggle: () => void;
  help: ReactNode;
  children: ReactNode;
}) {
  const state = bracket.champion_id !== null ? "Final" : bracket.games.some(bracketPlayed) ? "Live" : "";
  const cls = ["bracket-row", mine ? "mine" : "", open ? "open" : ""].filter(Boolean).join(" ");
  return (
    <div className={cls} id={`bracket-${bracket.id}`}>
      <div className="bracket-row-heading">
        <button type="button" className="bracket-row-head" aria-expanded={open} onClick={onToggle}>
          <span className="bracket-row-name">{bracket.name}</span>
          <span className="bracket-row-summary">{bracketSummary(bracket)}</span>
          <span className="bracket-row-state eyebrow">{state}</span>
          <Icon name="down" size={14} />
        </button>
        {help}
        {bracket.stage === "conference" && (
          <ConferenceLink conference={bracket.name.replace(/ (Championship|Tournament|Pod \d+)$/, "")}>Conference page</ConferenceLink>
        )}
      </div>
      {open && children}
    </div>
  );
}
