// The side panel of the roster lists: the selected player's portrait, name,
// overall and potential and his ratings, then what the calling screen adds.
import type { ReactNode } from "react";
import { DetailPanel, Section } from "../frame/layout";
import { PlayerLink } from "../frame/ProfileProvider";
import { PositionTag } from "../controls/Rating";
import { RosterPortrait } from "../portrait/RosterPortrait";
import type { RosterPlayer, RosterReply } from "../frame/shell/types";
import { HeatTiles, StatTile, Tiles } from "../controls/Tiles";
import { classWord, offIndexes, ratingLabels } from "./players";

export interface DetailHeroProps {
  roster: RosterReply | undefined;
  id: RosterPlayer["id"];
  name: string;
  position: string;
  /** Beside the position tag: a class code or a status chip. */
  tags?: ReactNode;
  line?: ReactNode;
}

/** Portrait, position tag, tags and the name as a profile link. */
export function DetailHero({ roster, id, name, position, tags, line }: DetailHeroProps) {
  return (
    <div className="detail-hero">
      <div className="detail-face">
        <RosterPortrait roster={roster} id={id} size={72} />
      </div>
      <div className="detail-id">
        <div className="detail-tags">
          <PositionTag position={position} />
          {tags}
        </div>
        <h2 className="title">
          <PlayerLink id={id}>{name}</PlayerLink>
        </h2>
        {line !== undefined && <span className="muted">{line}</span>}
      </div>
    </div>
  );
}

export interface PlayerDetailProps {
  player: RosterPlayer;
  roster: RosterReply | undefined;
  /** A chip beside the position, as "Graduating". */
  status?: string;
  /** Leave out the ratings block. */
  ratings?: boolean;
  children?: ReactNode;
  foot?: ReactNode;
}

export function PlayerDetail({ player, roster, status, ratings = true, children, foot }: PlayerDetailProps) {
  const line = [classWord(player.class), `${player.bats}/${player.throws}`, `${player.hometown}, ${player.home_state}`]
    .filter((part) => part !== "")
    .join(" · ");
  const labels = ratingLabels(player.position);
  return (
    <DetailPanel foot={foot}>
      <DetailHero
        roster={roster}
        id={player.id}
        name={`${player.first_name} ${player.last_name}`}
        position={player.position}
        tags={status !== undefined && <span className="status-chip">{status}</span>}
        line={line}
      />
      <Tiles columns={2}>
        <StatTile label="OVR" value={player.ovr} rating={player.ovr} numeric />
        <StatTile label="Potential" value={player.potential || "--"} />
      </Tiles>
      {ratings && (
        <Section label="Ratings">
          <HeatTiles
            labels={labels.map((l) => (
              <span key={l.short} title={l.title}>
                {l.short}
              </span>
            ))}
            values={player.ratings}
            off={offIndexes(player.position)}
            columns={4}
          />
        </Section>
      )}
      {children}
    </DetailPanel>
  );
}
