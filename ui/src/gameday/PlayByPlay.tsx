// The plays told so far and the substitutions, by half-inning, newest first.
import { formatOrdinal } from "../format/format";
import { Section } from "../frame/layout";
import type { GameView } from "./gameView";
import { playText, substitutionText, viewNames } from "./playText";

export interface PlayEntry {
  key: string;
  text: string;
  /** The score after a scoring play. */
  score: string | null;
  sub: boolean;
}

export interface HalfGroup {
  key: string;
  label: string;
  entries: PlayEntry[];
}

/** The groups, newest half first and the newest entry first in each; a substitution precedes the play it was made before. */
export function playByPlay(view: GameView, told: number): HalfGroup[] {
  const names = viewNames(view);
  const [away, home] = view.teams;
  const groups: HalfGroup[] = [];
  const groupFor = (inning: number, top: boolean) => {
    const key = `${inning}-${top}`;
    let group = groups[groups.length - 1];
    if (!group || group.key !== key) {
      group = { key, label: `${top ? "Top" : "Bottom"} ${formatOrdinal(inning)}`, entries: [] };
      groups.push(group);
    }
    return group;
  };
  const runs = [0, 0];
  const subs = view.state.subs;
  let next = 0;
  const subsUpTo = (at: number) => {
    while (next < subs.length && subs[next]!.at <= at) {
      const sub = subs[next]!;
      groupFor(sub.inning, sub.top).entries.push({ key: `s${next}`, text: substitutionText(sub, names), score: null, sub: true });
      next += 1;
    }
  };
  view.state.plays.slice(0, told).forEach((play, index) => {
    subsUpTo(index);
    runs[play.top ? 0 : 1] += play.runs;
    groupFor(play.inning, play.top).entries.push({
      key: `p${index}`,
      text: playText(play, names),
      score: play.runs > 0 ? `${away.school} ${runs[0]}, ${home.school} ${runs[1]}` : null,
      sub: false,
    });
  });
  subsUpTo(told);
  return groups.reverse().map((g) => ({ ...g, entries: [...g.entries].reverse() }));
}

export function PlayByPlay({ view, told }: { view: GameView; told: number }) {
  const groups = playByPlay(view, told);
  return (
    <Section label="Play-by-play">
      <div className="gd-pbp">
        {groups.map((group) => (
          <div key={group.key} className="gd-pbp-half">
            <span className="eyebrow">{group.label}</span>
            <ol>
              {group.entries.map((entry) => (
                <li key={entry.key} className={entry.sub ? "sub" : entry.score ? "scored" : undefined}>
                  <span>{entry.text}</span>
                  {entry.score && <span className="gd-pbp-score num">{entry.score}</span>}
                </li>
              ))}
            </ol>
          </div>
        ))}
      </div>
    </Section>
  );
}
