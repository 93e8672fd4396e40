// The primers' illustrations, drawn with three real schools of the world.
import { useEffect, useState } from "react";
import { Button } from "../controls/Button";
import { faceFromKey, Portrait } from "../portrait";
import { GradeBadge, PositionTag, Rating, Stars } from "../controls/Rating";
import { LineChain } from "./LineChain";
import { useEntered } from "./motion";
import type { LinePlace, OpenSchool, ProgramListing } from "./types";
import type { Id } from "../frame/api";

export type Sample = OpenSchool;

/** Three schools the user knows: his conference's most prestigious first, shown with 2, 1 and 3 open spots. */
export function sampleSchools(programs: readonly ProgramListing[], programId: Id): Sample[] | null {
  const mine = programs.find((p) => p.id === programId);
  const others = programs.filter((p) => p.id !== programId).sort((a, b) => b.prestige - a.prestige);
  const ordered = [
    ...others.filter((p) => mine && p.conference === mine.conference),
    ...others.filter((p) => !mine || p.conference !== mine.conference),
  ];
  if (ordered.length < 3) return null;
  return ordered.slice(0, 3).map((p, i) => ({ school: p.school, colors: p.colors, open: [2, 1, 3][i]! }));
}

const YOU_COLOR = { primary: "#2f6fd6", secondary: "#ffffff" };

function SampleRecruit() {
  return (
    <div className="pr-recruit">
      <Portrait face={faceFromKey("0|Marcus Bell|Tulsa, OK")} colors={{ primary: "#5d6675", secondary: "#d5d9e0" }} year={0} size={48} />
      <PositionTag position="SS" />
      <span>
        Marcus <b>Bell</b>
      </span>
      <Stars count={4} />
    </div>
  );
}

function Bars({ schools, values }: { schools: readonly Sample[]; values: readonly [number, number, number, number] }) {
  const rows = [
    ...schools.map((s, i) => ({ name: s.school, colors: s.colors, value: values[i]!, you: false })),
    { name: "You", colors: YOU_COLOR, value: values[3], you: true },
  ].sort((a, b) => b.value - a.value);
  return (
    <ol className="pr-bars">
      {rows.map((r) => (
        <li key={r.name} className={r.you ? "you" : undefined}>
          <span className="pr-bar-name">{r.name}</span>
          <span className="pr-bar-track">
            <span style={{ width: `${(r.value / 80) * 100}%`, background: r.colors.primary }} />
          </span>
          <span className="num">{r.value}</span>
        </li>
      ))}
    </ol>
  );
}

function PitchDemo({ schools }: { schools: readonly Sample[] }) {
  const [pitched, setPitched] = useState(false);
  return (
    <>
      <Bars schools={schools} values={[64, 57, 45, pitched ? 61 : 52]} />
      {pitched ? (
        <p className="good">+9 interest. Past {schools[1]!.school}, up to 2nd.</p>
      ) : (
        <Button size="sm" onClick={() => setPitched(true)}>
          Pitch
        </Button>
      )}
    </>
  );
}

type DemoTarget = { pos: string; name: string; stars: number; weeks: number[]; place: string };

const TARGETS: DemoTarget[] = [
  { pos: "SS", name: "Marcus Bell", stars: 4, weeks: [1, 0, 0, 0], place: "2nd" },
  { pos: "SP", name: "Eli Navarro", stars: 3, weeks: [1, 0, 0, 0], place: "1st" },
  { pos: "C", name: "Owen Pike", stars: 3, weeks: [2, 0, 0, 0], place: "4th" },
];
const SUGGESTED: DemoTarget[] = [
  { pos: "CF", name: "Jalen Moss", stars: 3, weeks: [0, 0, 0, 0], place: "3rd" },
  { pos: "RP", name: "Cody Vance", stars: 2, weeks: [0, 0, 0, 0], place: "1st" },
];

function TargetsDemo() {
  const [added, setAdded] = useState(false);
  const rows = added ? [...TARGETS, ...SUGGESTED] : TARGETS;
  return (
    <>
      <ul className="pr-targets">
        {rows.map((t) => (
          <li key={t.name}>
            <span className="rc-target on">◉</span>
            <PositionTag position={t.pos} />
            <span>{t.name}</span>
            <Stars count={t.stars} />
            <span className="rc-weeks">
              {t.weeks.map((w, i) => (
                <span
                  key={i}
                  className={["rc-week", w === 1 ? "pitched" : w === 2 ? "busted" : "", i === 1 ? "now" : "", i > 1 ? "later" : ""]
                    .filter(Boolean)
                    .join(" ")}
                />
              ))}
            </span>
            <span className={t.place === "1st" ? "rc-rank first num" : "rc-rank num"}>{t.place}</span>
          </li>
        ))}
      </ul>
      {!added && (
        <Button size="sm" onClick={() => setAdded(true)}>
          Add Suggested
        </Button>
      )}
    </>
  );
}

type DemoScout = { pos: string; name: string; stars: number; miles: string; est: [number, number] | null; real: [number, number]; grade: string; verdict: string };

const SCOUTS: DemoScout[] = [
  { pos: "SP", name: "Trey Holloway", stars: 4, miles: "1,140", est: null, real: [45, 49], grade: "C", verdict: "Overrated" },
  { pos: "CF", name: "Sam Ortiz", stars: 2, miles: "22", est: [44, 54], real: [51, 55], grade: "B", verdict: "Sleeper" },
];

function ScoutRow({ s }: { s: DemoScout }) {
  const [asked, setAsked] = useState(false);
  const [shown, setShown] = useState(false);
  useEffect(() => {
    if (!asked) return;
    const timer = setTimeout(() => setShown(true), 300);
    return () => clearTimeout(timer);
  }, [asked]);
  return (
    <tr>
      <td>
        <PositionTag position={s.pos} /> {s.name} <Stars count={s.stars} />
      </td>
      <td className="num">{s.miles}</td>
      <td>
        <Rating value={shown ? s.real : s.est} />
      </td>
      <td>
        <GradeBadge grade={shown ? s.grade : null} />
      </td>
      <td>
        {shown ? (
          <b className={s.verdict === "Sleeper" ? "good" : "bad"}>{s.verdict}</b>
        ) : (
          <Button size="sm" onClick={() => setAsked(true)} disabled={asked}>
            Scout
          </Button>
        )}
      </td>
    </tr>
  );
}

function ScoutDemo() {
  return (
    <table className="pr-scout">
      <thead>
        <tr>
          <th />
          <th>Miles</th>
          <th>OVR</th>
          <th>Pot</th>
          <th />
        </tr>
      </thead>
      <tbody>
        {SCOUTS.map((s) => (
          <ScoutRow key={s.name} s={s} />
        ))}
      </tbody>
    </table>
  );
}

const WEEK_VALUES: ReadonlyArray<[number, number, number, number]> = [
  [64, 57, 45, 61],
  [69, 64, 47, 61],
  [69, 64, 50, 70],
  [76, 66, 50, 72],
];

function WeeksDemo({ schools }: { schools: readonly Sample[] }) {
  const [week, setWeek] = useState(0);
  useEffect(() => {
    if (week >= 4) return;
    const timer = setTimeout(() => setWeek((w) => w + 1), week === 0 ? 700 : 1000);
    return () => clearTimeout(timer);
  }, [week]);
  return (
    <>
      <div className="pr-weeks">
        {[1, 2, 3, 4].map((w) => (
          <span key={w} className={w <= week ? "on" : undefined}>
            Week {w}
          </span>
        ))}
        {week >= 4 && <b className="pr-locked">Locked</b>}
      </div>
      <Bars schools={schools} values={week === 0 ? [64, 57, 45, 52] : WEEK_VALUES[week - 1]!} />
    </>
  );
}

const line = (place: number, out: number, ahead: Sample[], next: Sample | null): LinePlace => ({ place, out, ahead, next });

/** A chain moving from one place to another, with a note after it settles. */
function ChainMove({ from, to, delay, noteAt, note }: { from: LinePlace; to: LinePlace; delay: number; noteAt: number; note: string }) {
  const shown = useEntered(noteAt);
  return (
    <>
      <LineChain line={to} from={from} delay={delay} />
      <p className={shown ? "pr-note shown" : "pr-note"}>{shown ? note : "\u00a0"}</p>
    </>
  );
}

function SignDemo({ schools }: { schools: readonly Sample[] }) {
  const [choice, setChoice] = useState<"sign" | "pass" | null>(null);
  const c = schools[2]!;
  return (
    <>
      <LineChain line={line(1, 2, [], c)} />
      {choice === null && (
        <div className="pr-choice">
          <Button size="sm" variant="primary" onClick={() => setChoice("sign")}>
            Sign
          </Button>
          <Button size="sm" onClick={() => setChoice("pass")}>
            Pass
          </Button>
        </div>
      )}
      {choice === "sign" && (
        <div className="signee-card pr-signee">
          <span className="signee-top">
            <PositionTag position="SS" />
            <Stars count={4} />
          </span>
          <span className="signee-name">
            Marcus <b>Bell</b>
          </span>
          <span className="muted">#41 nationally</span>
          <span className="signee-stamp">Signed</span>
        </div>
      )}
      {choice === "pass" && (
        <p>
          Signs with <b>{c.school}</b> <span className="muted">You passed</span>
        </p>
      )}
    </>
  );
}

/** The illustration of one primer page. */
export function PrimerArt({ kind, page, schools }: { kind: "recruiting" | "signing"; page: number; schools: Sample[] }) {
  const [a, b, c] = schools as [Sample, Sample, Sample];
  if (kind === "recruiting") {
    const recruit = page === 2 || page === 3 ? null : <SampleRecruit />;
    let art = null;
    if (page === 0) art = <Bars schools={schools} values={[64, 57, 45, 52]} />;
    else if (page === 1) art = <PitchDemo schools={schools} />;
    else if (page === 2) art = <TargetsDemo />;
    else if (page === 3) art = <ScoutDemo />;
    else if (page === 4) art = <WeeksDemo schools={schools} />;
    else
      art = (
        <ChainMove
          from={line(2, 0, [{ ...a, open: 1 }], b)}
          to={line(1, 1, [], b)}
          delay={900}
          noteAt={1500}
          note={`${a.school} signs other players and fills up. He falls to the next school on his list: you.`}
        />
      );
    return (
      <div className="primer-art">
        {recruit}
        {art}
      </div>
    );
  }
  let art;
  if (page === 0)
    art = (
      <ol className="pr-list">
        {[a, b, null, c].map((s, i) => (
          <li key={i} className={s ? undefined : "you"}>
            <span>{s ? s.school : "You"}</span>
            {s && <span className="muted">{s.open} open</span>}
          </li>
        ))}
      </ol>
    );
  else if (page === 1)
    art = <ChainMove from={line(3, 0, [a, b], c)} to={line(2, 1, [a], c)} delay={700} noteAt={1300} note={`${b.school} fills its roster. Out.`} />;
  else if (page === 2)
    art = <ChainMove from={line(2, 1, [a], c)} to={line(1, 2, [], c)} delay={700} noteAt={1300} note={`${a.school} passes. You're first in line.`} />;
  else if (page === 3) art = <SignDemo schools={schools} />;
  else art = <LineChain line={line(1, 2, [], c)} />;
  return (
    <div className="primer-art">
      <SampleRecruit />
      {art}
    </div>
  );
}
