// The national class rankings: the user's class, his signees and every
// program's class, with one program's signees beside them.
import { useEffect, useMemo, useState } from "react";
import { api, type Id } from "../frame/api";
import { ConferenceLink } from "../frame/ConferenceLink";
import { DataTable, type Column } from "../controls/DataTable";
import { Empty, ErrorText, Skeleton } from "../frame/feedback";
import { EM_DASH, formatOrdinal, rangeOf } from "../format/format";
import { DetailPanel, FrameBody, Page, PageHeader, Section } from "../frame/layout";
import { faceFromKey, faceKey, Portrait, schoolMark } from "../portrait";
import { PlayerLink } from "../frame/ProfileProvider";
import { ProgramLink } from "../frame/ProgramLink";
import { GradeBadge, PositionTag, Rating, Stars } from "../controls/Rating";
import type { ShellScreenProps } from "../frame/shell/types";
import type { SchoolColors } from "../frame/theme";
import { useSchool } from "../frame/school";
import type { BoardRow, ClassRankingRow } from "./types";
import { EyebrowParts } from "./Headers";
import "./recruiting.css";

const STAR_KEYS = ["five", "four", "three", "two", "one"] as const;

const columns: ReadonlyArray<Column<ClassRankingRow>> = [
  { key: "rank", label: "Rank", align: "right", sort: (r) => r.rank, render: (r) => <span className="num">{r.rank}</span> },
  {
    key: "school",
    label: "Team",
    main: true,
    sort: (r) => r.school,
    render: (r) => (
      <b>
        <ProgramLink id={r.program_id}>{r.school}</ProgramLink>
      </b>
    ),
  },
  {
    key: "conference",
    label: "Conference",
    hide: 1,
    sort: (r) => r.conference,
    render: (r) => <ConferenceLink conference={r.conference}>{r.conference}</ConferenceLink>,
  },
  { key: "points", label: "Pts", title: "Class points", align: "right", sort: (r) => r.points, render: (r) => <span className="num">{r.points}</span> },
  ...STAR_KEYS.map(
    (k, i): Column<ClassRankingRow> => ({
      key: k,
      label: `${5 - i}★`,
      align: "right",
      hide: i >= 3 ? 2 : undefined,
      sort: (r) => r[k],
      render: (r) => <span className="num">{r[k] > 0 ? r[k] : ""}</span>,
    }),
  ),
  {
    key: "best",
    label: "Top Signee",
    hide: 2,
    shrink: true,
    sort: (r) => r.best ?? "",
    render: (r) =>
      r.best !== null && r.best_id !== null ? <PlayerLink id={r.best_id}>{r.best}</PlayerLink> : (r.best ?? EM_DASH),
  },
];

/** The program's place among the rows of exactly its conference text, and how many there are. */
export function conferencePlace(rows: readonly ClassRankingRow[], programId: Id) {
  const mine = rows.find((r) => r.program_id === programId);
  if (!mine) return null;
  const same = rows.filter((r) => r.conference === mine.conference);
  return { place: same.findIndex((r) => r.program_id === programId) + 1, of: same.length };
}

const bySigneeRank = (a: BoardRow, b: BoardRow) => a.national_rank - b.national_rank;

function face(row: BoardRow, colors: SchoolColors | undefined, school: string, size: number) {
  return <Portrait face={faceFromKey(faceKey(row))} colors={colors} mark={schoolMark(school)} year={0} size={size} backdrop />;
}

function YourClass({ row, rows, programId }: { row: ClassRankingRow; rows: readonly ClassRankingRow[]; programId: Id }) {
  const place = conferencePlace(rows, programId);
  return (
    <section className="cr-band">
      <span className="cr-rank display">{formatOrdinal(row.rank)}</span>
      <div className="cr-band-text">
        <span>
          {row.signees} signees · {row.points} pts · {(Math.round(row.avg_stars * 10) / 10).toFixed(1)}★ avg
        </span>
        <span className="cr-chips">
          {STAR_KEYS.map((k, i) => (row[k] > 0 ? <span key={k} className="chip">{5 - i}★ {row[k]}</span> : null))}
        </span>
      </div>
      <div className="cr-band-side">
        <ConferenceLink conference={row.conference}>{row.conference}</ConferenceLink>
        {place && (
          <span className="muted">
            {formatOrdinal(place.place)} of {place.of}
          </span>
        )}
        {row.best !== null && row.best_id !== null && (
          <span>
            <span className="eyebrow">Top signee</span> <PlayerLink id={row.best_id}>{row.best}</PlayerLink>
          </span>
        )}
      </div>
    </section>
  );
}

function ProgramSignees({ row, board }: { row: ClassRankingRow; board: readonly BoardRow[] }) {
  const school = useSchool(row.program_id);
  const signees = board.filter((r) => r.signed_with === row.school).sort(bySigneeRank);
  return (
    <>
      <span className="eyebrow">{row.conference}</span>
      <h2 className="title">
        <ProgramLink id={row.program_id}>{row.school}</ProgramLink>
      </h2>
      <div className="cr-figures">
        <div>
          <span className="eyebrow">Rank</span>
          <b className="num">{row.rank}</b>
        </div>
        <div>
          <span className="eyebrow">Points</span>
          <b className="num">{row.points}</b>
        </div>
        <div>
          <span className="eyebrow">Signees</span>
          <b className="num">{row.signees}</b>
        </div>
      </div>
      <Section label="Signees" count={signees.length}>
        {signees.length === 0 ? (
          <p className="muted">None</p>
        ) : (
          <ul className="cr-list">
            {signees.slice(0, 12).map((r) => (
              <li key={r.id}>
                {face(r, school?.colors, row.school, 44)}
                <span className="cr-list-text">
                  <PlayerLink id={r.id}>
                    {r.first_name} {r.last_name}
                  </PlayerLink>
                  <span className="muted">
                    {r.position} · #{r.national_rank} nationally
                  </span>
                </span>
                <Stars count={r.stars} />
              </li>
            ))}
          </ul>
        )}
      </Section>
    </>
  );
}

export function ClassRankings(props: ShellScreenProps) {
  const { eyebrow, actions, version, programId, school, colors } = props;
  const [rows, setRows] = useState<ClassRankingRow[]>();
  const [board, setBoard] = useState<BoardRow[]>();
  const [error, setError] = useState<unknown>(null);
  const [selectedId, setSelectedId] = useState<Id>(programId);

  useEffect(() => {
    let current = true;
    setRows(undefined);
    setBoard(undefined);
    setError(null);
    api.classRankings<ClassRankingRow[]>().then((r) => current && setRows(r), (e: unknown) => current && setError(e));
    api.recruits<BoardRow[]>().then((b) => current && setBoard(b), (e: unknown) => current && setError(e));
    return () => {
      current = false;
    };
  }, [version]);

  const mine = rows?.find((r) => r.program_id === programId);
  const signees = useMemo(
    () => (board ?? []).filter((r) => school !== null && r.signed_with === school).sort(bySigneeRank),
    [board, school],
  );
  const selected = rows?.find((r) => r.program_id === selectedId) ?? mine;
  const empty = rows !== undefined && !rows.some((r) => r.signees > 0);

  let body;
  if (!rows) body = error ? null : <Skeleton rows={10} />;
  else if (empty) body = <Empty title="No signees yet" />;
  else
    body = (
      <>
        {mine && <YourClass row={mine} rows={rows} programId={programId} />}
        {signees.length > 0 && (
          <Section label="Your signees" count={signees.length}>
            <div className="cr-signees">
              {signees.map((r) => (
                <div key={r.id} className="cr-signee">
                  {face(r, colors ?? undefined, school ?? "", 64)}
                  <div className="cr-signee-text">
                    <span>
                      <PositionTag position={r.position} />{" "}
                      <PlayerLink id={r.id}>
                        {r.first_name} {r.last_name}
                      </PlayerLink>
                    </span>
                    <Stars count={r.stars} />
                    <span className="muted">
                      #{r.national_rank} nationally · #{r.position_rank} {r.position}
                    </span>
                    <span className="cr-chips">
                      <Rating value={rangeOf(r.ovr)} />
                      <GradeBadge grade={r.potential} />
                    </span>
                  </div>
                </div>
              ))}
            </div>
          </Section>
        )}
        <Section label="Every class" count={rows.length}>
          <DataTable
            compact
            columns={columns}
            rows={rows}
            rowKey={(r) => r.program_id}
            selectedKey={selected?.program_id ?? null}
            onSelect={(r) => setSelectedId(r.program_id)}
            defaultSort={{ key: "rank", desc: false }}
          />
        </Section>
      </>
    );

  const detail =
    rows && !empty && selected && board ? (
      <DetailPanel>
        <ProgramSignees row={selected} board={board} />
      </DetailPanel>
    ) : undefined;

  return (
    <FrameBody detail={detail} school={colors}>
      <Page className="class-rankings">
        <PageHeader eyebrow={<EyebrowParts text={eyebrow} />} title="Class Rankings" school={colors}>
          {actions}
        </PageHeader>
        <ErrorText error={error} />
        {body}
      </Page>
    </FrameBody>
  );
}
