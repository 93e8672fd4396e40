// The record and RPI tiles with their small charts.
import type { Id } from "../../frame/api";
import { formatOrdinal, formatSigned } from "../../format/format";
import type { ScheduleRow } from "../../frame/shell/types";
import { firingText, goalLabel, paceLabels, statusLabels, trackPosition, type Mandate } from "./homeExtras";
import { differentialHeights, gameLabel, recordOf, sparkPoints, streakOf, won, type HomeWeek, type RankedRow, type RpiMove } from "./homeData";

function RecordTile({ row, played }: { row: RankedRow | undefined; played: ScheduleRow[] }) {
  const last = played.slice(-10);
  const streak = streakOf(played);
  const heights = differentialHeights(played);
  const total = played.reduce((sum, g) => sum + (g.runs_for as number) - (g.runs_against as number), 0);
  return (
    <div className="stat home-record">
      <span className="label">Record</span>
      <div className="home-tile-body">
        <span className="value num home-tile-figure">{row ? `${row.w}-${row.l}` : "0-0"}</span>
        {played.length > 0 && (
          <span className="sub">
            {recordOf(last)} in last {last.length} · <span className={streak.win ? "good" : "bad"}>{streak.text}</span>
          </span>
        )}
      </div>
      {played.length > 0 && (
        <div className="home-diff">
          <div className="home-diff-bars" role="img" aria-label={`Run differential by game, ${formatSigned(total)} overall`}>
            {played.map((g, i) => (
              <span
                key={g.id}
                className="home-diff-col"
                title={`${gameLabel(g)} ${g.home ? "vs" : "at"} ${g.opponent}: ${g.runs_for}-${g.runs_against}`}
              >
                <span className="home-diff-half up">{won(g) && <i style={{ height: `${heights[i]}%` }} />}</span>
                <span className="home-diff-half down">{!won(g) && <i style={{ height: `${heights[i]}%` }} />}</span>
              </span>
            ))}
          </div>
          <span className={`sub ${total > 0 ? "good" : total < 0 ? "bad" : ""}`}>Run differential {formatSigned(total)}</span>
        </div>
      )}
    </div>
  );
}

function RpiTile({ row, week, move }: { row: RankedRow | undefined; week: HomeWeek | undefined; move: RpiMove | undefined }) {
  const rank = typeof row?.rpi_rank === "number" ? row.rpi_rank : null;
  const delta = move && move.prior !== null && move.prior !== move.rank ? move.prior - move.rank : 0;
  const ranks = week?.rpi.map((r) => r.rank) ?? [];
  const points = ranks.length > 0 ? sparkPoints(ranks) : [];
  const tone = delta > 0 ? "good" : delta < 0 ? "bad" : "muted";
  const lastPoint = points[points.length - 1];
  return (
    <div className="stat">
      <span className="label">RPI</span>
      <div className="home-tile-body">
        <span className="value num home-tile-figure">{rank ?? "—"}</span>
        {delta !== 0 && (
          <span className={`sub ${tone}`}>
            {delta > 0 ? "▲" : "▼"}
            {Math.abs(delta)} this week
          </span>
        )}
      </div>
      {lastPoint && (
        <svg className={`home-spark ${tone}`} viewBox="0 0 120 44" width={120} height={44} role="img" aria-label={`RPI by week: ${ranks.join(", ")}`}>
          {points.length > 1 && <polyline fill="none" stroke="currentColor" strokeWidth={2} points={points.map((p) => p.join(",")).join(" ")} />}
          <circle cx={lastPoint[0]} cy={lastPoint[1]} r={3.5} fill="currentColor" />
        </svg>
      )}
    </div>
  );
}

function MandateTile({ mandate, programs }: { mandate: Mandate; programs: number }) {
  const { goal, rpi, pace } = mandate;
  const [paceText, paceTone] = pace ? paceLabels[pace] : [`RPI top ${goal.rpi}`, ""];
  const [statusText, statusTone] = statusLabels[mandate.status] ?? [mandate.status, ""];
  return (
    <div className="stat">
      <span className="label">Mandate · {goalLabel(goal)}</span>
      <div className="home-tile-body">
        <span className={`value home-tile-figure ${paceTone}`}>{paceText}</span>
        <span className="sub">{rpi === null ? `Needs RPI top ${goal.rpi}` : `RPI ${formatOrdinal(rpi)} · needs top ${goal.rpi}`}</span>
      </div>
      <div className="home-mandate-track" role="img" aria-label={`RPI ${rpi ?? "unranked"}, target top ${goal.rpi}`}>
        <i className="goal" style={{ left: `${trackPosition(goal.rpi, programs)}%` }} />
        {rpi !== null && <i className="now" style={{ left: `${trackPosition(rpi, programs)}%` }} />}
      </div>
      <span className="sub">
        Job security <span className={statusTone}>{statusText}</span> {mandate.security} · {firingText(mandate)}
      </span>
    </div>
  );
}

export function HomeTiles({
  programId,
  row,
  played,
  week,
  moves,
  mandate,
  programs,
}: {
  programId: Id;
  row: RankedRow | undefined;
  played: ScheduleRow[];
  week: HomeWeek | undefined;
  moves: RpiMove[] | undefined;
  mandate: Mandate | null | undefined;
  programs: number;
}) {
  return (
    <div className="tiles home-pulse">
      <RecordTile row={row} played={played} />
      <RpiTile row={row} week={week} move={moves?.find((m) => m.program_id === programId)} />
      {mandate && <MandateTile mandate={mandate} programs={programs} />}
    </div>
  );
}
