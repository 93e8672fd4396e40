// The conference page's overview: figures, members, the race, the national picture and roster strength.
import type { ReactNode } from "react";
import type { Id } from "../frame/api";
import { Button } from "../controls/Button";
import { Empty } from "../frame/feedback";
import { EM_DASH, formatTenth } from "../format/format";
import { Section } from "../frame/layout";
import { ProgramLink } from "../frame/ProgramLink";
import { Rating } from "../controls/Rating";
import { StatTile, Tiles } from "../controls/Tiles";
import type { ConferenceStandings } from "../standings/types";
import { ConferenceTable } from "./ConferenceTable";
import {
  averageRpi,
  conferencePlayStarted,
  meanOvr,
  rankedRows,
  rpiPosition,
  strongestMembers,
  type Member,
} from "./conferenceRules";

export interface ConferenceOverviewProps {
  block: ConferenceStandings;
  standings: readonly ConferenceStandings[];
  members: readonly Member[];
  programId: Id;
  onTab: (tab: string) => void;
}

function TabButton({ label, onClick }: { label: string; onClick: () => void }) {
  return (
    <Button size="sm" variant="quiet" onClick={onClick}>
      {label}
    </Button>
  );
}

function ProgramList({ items, programId }: { items: { id: Id; school: string; end: ReactNode }[]; programId: Id }) {
  return (
    <ul className="conf-list">
      {items.map((item) => (
        <li key={item.id} className={item.id === programId ? "mine" : undefined}>
          <ProgramLink id={item.id}>{item.school}</ProgramLink>
          {item.end}
        </li>
      ))}
    </ul>
  );
}

export function ConferenceOverview({ block, standings, members, programId, onTab }: ConferenceOverviewProps) {
  const average = averageRpi(block);
  const position = rpiPosition(standings, block);
  const ranked = rankedRows(block);
  const ovr = meanOvr(members);
  const leader = block.rows[0];
  return (
    <>
      <Tiles columns={4}>
        <StatTile label="Programs" value={members.length} sub={block.abbrev} numeric />
        <StatTile
          label="Average RPI"
          value={average === null ? EM_DASH : formatTenth(average)}
          sub={
            position === null
              ? "Available after games are played"
              : `${position.position} of ${position.of} conferences · ${ranked.length} ranked teams`
          }
          numeric
        />
        <StatTile label="RPI Top 25" value={ranked.filter((r) => (r.rpi_rank as number) <= 25).length} numeric />
        <StatTile label="Average OVR" value={ovr === null ? EM_DASH : formatTenth(ovr)} numeric />
      </Tiles>
      <div className="conf-members" aria-label="Member programs">
        {members.map((m) => (
          <span key={m.id} className={m.id === programId ? "conf-member mine" : "conf-member"}>
            <ProgramLink id={m.id}>{m.school}</ProgramLink>
          </span>
        ))}
      </div>
      <Section
        label="Conference race"
        actions={<TabButton label="Full standings" onClick={() => onTab("standings")} />}
      >
        <p className="conf-race muted">
          {leader && conferencePlayStarted(block) ? (
            <>
              <ProgramLink id={leader.program_id}>{leader.school}</ProgramLink> leads the standings · {leader.conf_w}-{leader.conf_l}
            </>
          ) : (
            "Conference play has not started"
          )}
        </p>
        <ConferenceTable block={block} programId={programId} />
      </Section>
      <div className="conf-columns">
        <Section label="National picture">
          {ranked.length === 0 ? (
            <Empty title="No RPI rankings yet" />
          ) : (
            <ProgramList
              programId={programId}
              items={ranked.slice(0, 5).map((r) => ({
                id: r.program_id,
                school: r.school,
                end: (
                  <span className="num muted">
                    RPI {r.rpi_rank} · {r.w}-{r.l}
                  </span>
                ),
              }))}
            />
          )}
        </Section>
        <Section
          label="Roster strength"
          actions={<TabButton label="All programs" onClick={() => onTab("programs")} />}
        >
          <ProgramList
            programId={programId}
            items={strongestMembers(members).map((m) => ({ id: m.id, school: m.school, end: <Rating value={m.team_ovr} /> }))}
          />
        </Section>
      </div>
    </>
  );
}
