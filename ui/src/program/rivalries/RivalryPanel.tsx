// The selected rivalry in depth: the rival's band, the postseason meetings and the record by season.
import { api, type Id } from "../../frame/api";
import { Empty, Skeleton } from "../../frame/feedback";
import { DetailPanel, Section } from "../../frame/layout";
import { ProgramLink } from "../../frame/ProgramLink";
import { useSchool } from "../../frame/school";
import { teamThemeStyle } from "../../frame/theme";
import { useLoad } from "../../frame/useLoad";
import { ResultChip, seriesText, stageLabel } from "./rivalryText";
import type { RivalryProps } from "./RivalsTable";
import type { RivalRow, RivalrySeriesReply } from "./rivalryTypes";

function recordLine(school: string | undefined, rival: RivalRow): string {
  const series = seriesText(rival.w, rival.l);
  const head = school ? `${school} ${series.toLowerCase()}` : series;
  const post = rival.post_w + rival.post_l > 0 ? ` · ${rival.post_w}-${rival.post_l} postseason` : "";
  return head + post;
}

function SeriesBody({ programId, reply }: { programId: Id; reply: NonNullable<RivalrySeriesReply> }) {
  const { rival, seasons, postseason } = reply;
  const own = useSchool(programId);
  const school = useSchool(rival.program_id);
  const nickname = typeof school?.nickname === "string" && school.nickname !== "" ? school.nickname : null;
  const band = teamThemeStyle(school?.colors);
  return (
    <>
      <div className={band ? "rivalry-band school-band" : "rivalry-band"} style={band}>
        <span className="eyebrow">
          Rival since {rival.since} · {rival.conference}
        </span>
        <h2 className="display">
          <ProgramLink id={rival.program_id} bare>
            {rival.school}
          </ProgramLink>
        </h2>
        {nickname && <span className="rivalry-nick">{nickname}</span>}
        <span className="rivalry-record">{recordLine(own?.school, rival)}</span>
      </div>
      {postseason.length > 0 && (
        <Section label="Postseason" count={postseason.length}>
          <ol className="rivalry-list">
            {postseason.map((g) => (
              <li key={g.game_id}>
                <span className="faint num">{g.year}</span>
                <span>
                  {stageLabel(g.stage)}
                  {g.eliminated && <span className="faint"> · Elimination</span>}
                </span>
                <ResultChip runsFor={g.runs_for} runsAgainst={g.runs_against} />
              </li>
            ))}
          </ol>
        </Section>
      )}
      <Section label="By season">
        <ol className="rivalry-list">
          {seasons.map((s) => (
            <li key={s.year}>
              <span className="faint num">{s.year}</span>
              <span className={s.w > s.l ? "num good" : s.w < s.l ? "num bad" : "num"}>
                {s.w}-{s.l}
              </span>
              <span className="num muted" title="Runs scored and allowed">
                {s.runs_for}-{s.runs_against}
              </span>
            </li>
          ))}
        </ol>
      </Section>
    </>
  );
}

function SeriesLoad({ programId, rivalId, version }: { programId: Id; rivalId: Id; version: number }) {
  const { data, error } = useLoad(
    () => api.rivalrySeries<RivalrySeriesReply>(programId, rivalId),
    `${programId}:${rivalId}:${version}`,
  );
  // A failed call reads like a pair that is no longer a rivalry.
  if (error || data === null) return <Empty title="No longer rivals" />;
  if (data === undefined) return <Skeleton rows={6} />;
  return <SeriesBody programId={programId} reply={data} />;
}

export function RivalryPanel({ programId, version, selected }: Omit<RivalryProps, "onSelect">) {
  return (
    <DetailPanel>
      {selected === null ? (
        <Empty title="No rivals yet" />
      ) : (
        <SeriesLoad programId={programId} rivalId={selected} version={version} />
      )}
    </DetailPanel>
  );
}
