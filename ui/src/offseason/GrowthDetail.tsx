// The Development screen's side panel: how the selected player's overall moved and why.
import { Waterfall } from "../charts";
import { Empty } from "../frame/feedback";
import { DetailPanel, Section } from "../frame/layout";
import { Delta, GradeBadge, Rating } from "../controls/Rating";
import type { RosterReply } from "../frame/shell/types";
import { StatTile, Tiles } from "../controls/Tiles";
import { OvrHistoryChart } from "../stats/OvrHistoryChart";
import { gainText } from "./developmentColumns";
import { growthLine, type GrowthFactors, type ReportPlayer } from "./developmentReport";
import { DetailHero } from "./PlayerDetail";
import { ratingDisplayName } from "./players";

function HowHeGotThere({ player, factors }: { player: ReportPlayer; factors: GrowthFactors }) {
  const pts = factors.points;
  const steps = [
    { label: "Grade", value: pts.grade },
    { label: "Staff", value: pts.staff },
    { label: "Budget", value: pts.budget },
    { label: "Facility", value: pts.facility },
    { label: "Play", value: pts.play },
    { label: "Roll", value: pts.roll },
    { label: "Ceiling", value: pts.ceiling },
  ];
  return (
    <Section label="How he got there">
      <Waterfall steps={steps} total={{ label: "Gain", value: factors.gain }} />
      <p className="dev-line muted">
        {growthLine(player, factors).map((part, i) => (part.bold ? <b key={i}>{part.text}</b> : part.text))}
      </p>
    </Section>
  );
}

export interface GrowthDetailProps {
  player: ReportPlayer | null;
  roster: RosterReply | undefined;
  version: number;
}

export function GrowthDetail({ player, roster, version }: GrowthDetailProps) {
  if (!player) {
    return (
      <DetailPanel>
        <Empty title="No growth recorded" />
      </DetailPanel>
    );
  }
  const f = player.factors;
  return (
    <DetailPanel>
      <DetailHero
        roster={roster}
        id={player.player_id}
        name={player.name}
        position={player.position}
        tags={<span className="muted">{player.class}</span>}
      />
      <Tiles columns={3}>
        <StatTile label="OVR" value={player.ovr_after} rating={player.ovr_after} numeric sub={`From ${player.ovr_before}`} />
        <StatTile label="Gain" value={gainText(player)} numeric />
        <StatTile
          label="Potential"
          value={<GradeBadge grade={player.potential} />}
          sub={`Avg +${player.expected.toFixed(1)}`}
        />
      </Tiles>
      {f && <HowHeGotThere player={player} factors={f} />}
      {player.ratings.length > 0 && (
        <Section label="Rating changes">
          <ul className="dev-ratings">
            {player.ratings.map((r) => (
              <li key={r.name}>
                <span>{ratingDisplayName(r.name)}</span>
                <Rating value={r.after} />
                <Delta value={r.after - r.before} />
              </li>
            ))}
          </ul>
        </Section>
      )}
      <OvrHistoryChart playerId={player.player_id} version={version} />
    </DetailPanel>
  );
}
