// The player page: a dialog over the current screen with one player's profile.
import { api, hittingLabels, isPitcher, pitchingLabels, type Id } from "../frame/api";
import { ConferenceLink } from "../frame/ConferenceLink";
import { LoadState } from "../frame/feedback";
import { EM_DASH, EN_DASH } from "../format/format";
import { KeyValues, Section } from "../frame/layout";
import { Modal } from "../dialogs/Modal";
import { classYearIndex, faceFromKey, faceKey, Portrait, schoolMark } from "../portrait";
import { ProgramLink } from "../frame/ProgramLink";
import { GradeBadge, PositionTag, Rating, Stars } from "../controls/Rating";
import { StatTile, Tiles } from "../controls/Tiles";
import { teamThemeStyle } from "../frame/theme";
import { useLoad } from "../frame/useLoad";
import { ProfileCareer } from "./ProfileCareer";
import { ProfileGameLog } from "./ProfileGameLog";
import { ProfileHonors } from "./ProfileHonors";
import { CLASS_WORDS, ratingMatters, type PlayerProfile } from "./profileTypes";

const STATUS_CHIPS: Record<string, string> = {
  incoming: "Arrives next season",
  graduated: "Graduated",
  left: "Left the program",
  recruit: "Recruit",
  unsigned: "Unsigned",
};

function Facts({ p }: { p: PlayerProfile }) {
  const shown = p.playing ?? p.position;
  const items: Array<readonly [string, React.ReactNode]> = [
    [
      "Position",
      <>
        {shown}
        {p.playing && <span className="muted"> · listed {p.position}</span>}
      </>,
    ],
    ["Class", CLASS_WORDS[p.class] ?? EM_DASH],
    ["Bats / Throws", `${p.bats} / ${p.throws}`],
    ["Hometown", `${p.hometown}, ${p.home_state}`],
  ];
  if (p.signed) items.push(["Signed", `${p.signed[0]} · Wave ${p.signed[1]}`]);
  if (p.booster) {
    const b = p.booster;
    items.push(["Booster", `${b.school} · ${b.left === null ? `since ${b.joined}` : `${b.joined}${EN_DASH}${b.left}`}`]);
  }
  return <KeyValues className="profile-facts" items={items} />;
}

function ProfileTiles({ p }: { p: PlayerProfile }) {
  const ranks =
    p.position_rank !== null && p.national_rank !== null
      ? `#${p.position_rank} ${p.recruit_position ?? p.position} · #${p.national_rank} overall`
      : undefined;
  return (
    <Tiles columns={p.stars !== null ? 3 : 2}>
      <StatTile label="OVR" value={p.ovr ?? EM_DASH} rating={p.ovr ?? undefined} numeric />
      <StatTile label="Potential" value={<GradeBadge grade={p.potential} />} />
      {p.stars !== null && (
        <StatTile
          label={p.signed ? `Class of ${p.signed[0]}` : "Recruit"}
          value={<Stars count={p.stars} />}
          sub={ranks}
        />
      )}
    </Tiles>
  );
}

function Ratings({ p }: { p: PlayerProfile }) {
  if (!p.ratings) {
    return (
      <p className="muted">
        {p.status === "recruit" ? "Scouting reports are on the Recruiting screen." : "Not rated."}
      </p>
    );
  }
  const pitcher = isPitcher(p.position);
  const labels = pitcher ? pitchingLabels : hittingLabels;
  const shown = p.playing ?? p.position;
  return (
    <div className="profile-ratings" style={{ gridTemplateColumns: `repeat(${p.ratings.length}, minmax(0, 1fr))` }}>
      {p.ratings.map((v, i) => {
        const dim = !pitcher && !ratingMatters(shown, i);
        return (
          <div key={i} className={dim ? "profile-rating dim" : "profile-rating"}>
            <span className="label">{labels[i]}</span>
            <Rating value={v} />
          </div>
        );
      })}
    </div>
  );
}

export function ProfileBody({ p }: { p: PlayerProfile }) {
  const program = p.program;
  const chip = STATUS_CHIPS[p.status];
  return (
    <>
      <header className="profile-head">
        <Portrait
          face={faceFromKey(faceKey(p))}
          colors={program?.colors ?? null}
          mark={program ? schoolMark(program.school) : null}
          year={classYearIndex(p.class)}
          size={148}
        />
        <div className="profile-id">
          <div className="profile-tags">
            <PositionTag position={p.playing ?? p.position} />
            {chip && <span className="status-chip">{chip}</span>}
          </div>
          <h2 className="display profile-name">
            <span>{p.first_name}</span> <span>{p.last_name}</span>
          </h2>
          {program && (
            <div className="profile-team">
              <ConferenceLink conference={program.conference} /> · <ProgramLink id={program.id} bare>
                {program.school}
              </ProgramLink>{" "}
              <span className="muted">{program.nickname}</span>
            </div>
          )}
          <Facts p={p} />
        </div>
        <div className="profile-tiles">
          <ProfileTiles p={p} />
        </div>
      </header>
      <Section label="Ratings">
        <Ratings p={p} />
      </Section>
      <ProfileHonors honors={p.honors} seasons={p.seasons} />
      <ProfileCareer profile={p} />
      <ProfileGameLog games={p.games} position={p.position} />
    </>
  );
}

export function PlayerProfileDialog({ id, version, onClose }: { id: Id; version: number; onClose: () => void }) {
  const profile = useLoad(() => api.playerProfile<PlayerProfile>(id), [id, version]);
  const p = profile.data;
  const label = p ? `${p.first_name} ${p.last_name}` : "Player";
  return (
    <Modal
      label={label}
      onClose={onClose}
      className={p?.program ? "profile branded" : "profile"}
      style={p?.program ? teamThemeStyle(p.program.colors) : undefined}
    >
      {p ? <ProfileBody p={p} /> : <LoadState error={profile.error} retry={profile.retry} />}
    </Modal>
  );
}
