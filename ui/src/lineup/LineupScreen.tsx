// The lineup card: batting order, depth chart and pitching staff, edited as
// a working copy and stored whole with "Save Lineup".
import { useState } from "react";
import { Button } from "../controls/Button";
import { ErrorText, Skeleton } from "../frame/feedback";
import { Icon } from "../controls/Icon";
import { DetailPanel, FrameBody, Page, PageHeader } from "../frame/layout";
import { Segmented } from "../controls/Segmented";
import type { ShellScreenProps } from "../frame/shell/types";
import { BattingOrderPanel, BenchPanel } from "./BattingOrderPanel";
import { DepthChartPanel } from "./DepthChartPanel";
import { DepthDetail, PitcherDetail, SlotDetail } from "./details";
import type { HitterPosition } from "./lineupCard";
import { PitchingStaffPanel, ReadinessTable, type PitchPick } from "./PitchingStaffPanel";
import { useLineup, type Tab } from "./useLineup";

type Choice = { kind: "bat"; slot: number } | { kind: "depth"; pos: HitterPosition } | PitchPick;

const firstPick = (tab: Tab): Choice =>
  tab === "hitting" ? { kind: "bat", slot: 0 } : tab === "depth" ? { kind: "depth", pos: "C" } : { kind: "start", turn: 0 };

const STAFF_BUTTONS: Record<Tab, { label: string; title: string }> = {
  hitting: { label: "CPU Build Batting Order", title: "Staff sets the batting order, positions, and depth chart" },
  depth: { label: "CPU Build Depth Chart", title: "Staff sets the backups and rest lines for this lineup" },
  pitching: { label: "CPU Build Pitching Staff", title: "Staff sets the rotation and late relief" },
};

type Props = Pick<ShellScreenProps, "eyebrow" | "actions" | "version"> & { initialTab?: Tab };

export function LineupScreen({ eyebrow, actions, version, initialTab = "hitting" }: Props) {
  const [tab, setTab] = useState<Tab>(initialTab);
  const [pick, setPick] = useState<Choice>(firstPick(initialTab));
  const lineup = useLineup(version, tab);
  const { view, card, dirty, busy, error } = lineup;

  if (!view || !card) {
    return (
      <FrameBody>
        <Page className="lu-page">
          <PageHeader eyebrow={eyebrow} title="Lineup">
            {actions}
          </PageHeader>
          <ErrorText error={error} />
          <Skeleton />
        </Page>
      </FrameBody>
    );
  }

  const changeTab = (next: Tab) => {
    setTab(next);
    setPick(firstPick(next));
  };
  const staff = STAFF_BUTTONS[tab];
  const build = tab === "hitting" ? lineup.buildOrder : tab === "depth" ? lineup.buildDepth : lineup.buildStaff;
  const slot = pick.kind === "bat" ? pick.slot : 0;
  const pos = pick.kind === "depth" ? pick.pos : "C";
  const pitchPick: PitchPick = pick.kind === "start" || pick.kind === "setup" || pick.kind === "closer" ? pick : { kind: "start", turn: 0 };

  const detail =
    pick.kind === "bat" ? (
      <SlotDetail view={view} card={card} slot={slot} onEdit={lineup.edit} />
    ) : pick.kind === "depth" ? (
      <DepthDetail view={view} card={card} pos={pos} staffDepth={lineup.staffDepth} onEdit={lineup.edit} />
    ) : (
      <PitcherDetail view={view} card={card} pick={pitchPick} onEdit={lineup.edit} />
    );

  return (
    <FrameBody detail={<DetailPanel>{detail}</DetailPanel>}>
      <Page className="lu-page">
        <PageHeader eyebrow={eyebrow} title="Lineup">
          <Segmented<Tab>
            label="Lineup card"
            value={tab}
            onChange={changeTab}
            options={[
              { value: "hitting", label: "Batting Order" },
              { value: "depth", label: "Depth Chart" },
              { value: "pitching", label: "Pitching Staff" },
            ]}
          />
          {actions}
        </PageHeader>
        <div className="lu-bar">
          <span className={dirty ? "lu-state dirty" : "lu-state"}>
            {dirty ? "Unsaved changes" : view.custom ? "Your lineup" : "Staff lineup"}
          </span>
          <ErrorText error={error} />
          <span className="lu-bar-actions">
            <Button disabled={busy} title={staff.title} onClick={build}>
              <Icon name="lineup" /> {staff.label}
            </Button>
            {dirty && (
              <Button variant="quiet" disabled={busy} onClick={lineup.undo}>
                <Icon name="undo" /> Undo
              </Button>
            )}
            <Button variant="primary" disabled={!dirty} busy={busy} onClick={lineup.save}>
              Save Lineup
            </Button>
          </span>
        </div>
        {tab === "hitting" && (
          <>
            <BattingOrderPanel view={view} card={card} dirty={dirty} slot={slot} onSlot={(s) => setPick({ kind: "bat", slot: s })} onEdit={lineup.edit} />
            <BenchPanel view={view} card={card} slot={slot} onEdit={lineup.edit} />
          </>
        )}
        {tab === "depth" && (
          <DepthChartPanel view={view} card={card} pos={pos} staffDepth={lineup.staffDepth} onPos={(p) => setPick({ kind: "depth", pos: p })} onEdit={lineup.edit} />
        )}
        {tab === "pitching" && (
          <>
            <PitchingStaffPanel view={view} card={card} pick={pitchPick} onPick={setPick} />
            <ReadinessTable view={view} card={card} />
          </>
        )}
      </Page>
    </FrameBody>
  );
}
