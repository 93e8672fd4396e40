// The school, the navigation, the season cycle and the way out.
import type { ReactNode } from "react";
import { Button } from "../../controls/Button";
import { ConferenceLink } from "../ConferenceLink";
import { Icon } from "../../controls/Icon";
import type { NavigationPosition } from "../navigationPosition";
import { ScaleControl } from "../ScaleControl";
import { phaseCycle, phaseIndex } from "./phases";
import type { ProgramHeader } from "./types";

const LONG_SCHOOL = "Peachtree Institute of Technology";

function TeamBlock({ program, saveName }: { program: ProgramHeader | null; saveName: string }) {
  if (!program) {
    return (
      <div className="team-block">
        <span className="school" title={saveName}>
          {saveName}
        </span>
      </div>
    );
  }
  return (
    <div className="team-block">
      {program.conference && (
        <span className="conference conf">
          <ConferenceLink conference={program.conference} />
        </span>
      )}
      <span className="school" title={program.school}>
        {program.school}
      </span>
      <span className="school team-name-sizer" aria-hidden="true">
        {LONG_SCHOOL}
      </span>
      <span className="nick nickname">{program.nickname}</span>
    </div>
  );
}

function cycleClass(index: number, current: number): string | undefined {
  if (index < current) return "done";
  if (index === current) return "current";
  return undefined;
}

function CycleBlock({ year, phase }: { year: number; phase: string }) {
  const current = phaseIndex(phase);
  const currentLabel = phaseCycle[current]?.label ?? phase;
  return (
    <div className="section cycle-block">
      <span className="sidebar-foot-label">{year} cycle</span>
      <div className="cycle-compact" aria-hidden="true">
        <div className="cycle-track">
          {phaseCycle.map((p, index) => (
            <span key={p.id} className={cycleClass(index, current)} title={p.label} />
          ))}
        </div>
        <div className="cycle-now">
          <span>{currentLabel}</span>
          <span className="num">
            {current + 1}/{phaseCycle.length}
          </span>
        </div>
      </div>
      <ol className="cycle">
        {phaseCycle.map((p, index) => (
          <li key={p.id} className={cycleClass(index, current)} aria-current={index === current ? "step" : undefined}>
            {p.label}
          </li>
        ))}
      </ol>
    </div>
  );
}

export function Sidebar({
  position,
  program,
  saveName,
  year,
  phase,
  navigation,
  hint,
  onExit,
  onSettings,
}: {
  position: NavigationPosition;
  program: ProgramHeader | null;
  saveName: string;
  year: number;
  phase: string;
  navigation: ReactNode;
  /** The phase hint, between the navigation and the foot. */
  hint?: ReactNode;
  onExit: () => void;
  onSettings: () => void;
}) {
  return (
    <aside className="sidebar">
      <TeamBlock program={program} saveName={saveName} />
      {/* The top bar is a row of three cells: no rule between them. */}
      {position === "left" && <hr className="sidebar-rule" />}
      {navigation}
      {hint}
      <div className="sidebar-foot">
        <CycleBlock year={year} phase={phase} />
        <div className="sidebar-foot-row">
          <Button variant="quiet" size="sm" title="Main Menu" onClick={onExit}>
            <Icon name="exit" />
            <span className="main-menu-label">Main Menu</span>
          </Button>
          <Button variant="quiet" size="sm" className="sidebar-settings" title="Settings" aria-label="Settings" onClick={onSettings}>
            <Icon name="settings" />
          </Button>
          <ScaleControl compact />
        </div>
      </div>
    </aside>
  );
}
