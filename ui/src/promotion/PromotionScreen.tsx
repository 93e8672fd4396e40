// The season review's Promotion & Relegation: the user's own move and every tier's movers.
import { api, type Id } from "../frame/api";
import { Button } from "../controls/Button";
import { ConferenceLink } from "../frame/ConferenceLink";
import { ErrorText, Skeleton } from "../frame/feedback";
import { formatOrdinal } from "../format/format";
import { FrameBody, Page, PageHeader, Section } from "../frame/layout";
import { ProgramLink } from "../frame/ProgramLink";
import type { ShellScreenProps } from "../frame/shell/types";
import { useLoad } from "../frame/useLoad";
import { heroHeading, moveCount, ownPlace, type OwnPlace, type PromotionRow, type PromotionsView } from "./promotionRules";
import "./promotion.css";

function Hero({ place, year }: { place: OwnPlace; year: number }) {
  const { tier, move } = place;
  const tone = move.kind === "promoted" ? "up" : move.kind === "relegated" ? "down" : "neutral";
  return (
    <section className={`promo-hero ${tone}`} aria-label="Your program">
      <span className="eyebrow">
        {year} · {tier.name}
      </span>
      <h2 className="display">{heroHeading(place)}</h2>
      {move.kind !== "staying" && (
        <span className="num muted">
          {formatOrdinal(move.row.conf_rank)} in the {tier.abbrev} · {move.row.conf_w}-{move.row.conf_l}
        </span>
      )}
    </section>
  );
}

function Movers({ rows, up, programId }: { rows: readonly PromotionRow[]; up: boolean; programId: Id }) {
  if (rows.length === 0) return <span className="faint">—</span>;
  return (
    <ul className="promo-movers">
      {rows.map((r) => (
        <li key={r.program_id} className={r.program_id === programId ? "mine" : undefined}>
          <span className={up ? "good" : "bad"} aria-hidden="true">
            {up ? "↑" : "↓"}
          </span>
          <b>
            <ProgramLink id={r.program_id}>{r.school}</ProgramLink>
          </b>
          <span className="faint num">
            {formatOrdinal(r.conf_rank)} · {r.conf_w}-{r.conf_l}
            {r.rpi_rank !== null && ` · RPI ${r.rpi_rank}`}
          </span>
        </li>
      ))}
    </ul>
  );
}

export function PromotionScreen({ programId, year, eyebrow, actions, version }: ShellScreenProps) {
  const loaded = useLoad(() => api.promotions<PromotionsView>(programId), { programId, year, version });
  const view = loaded.data;
  const place = view ? ownPlace(view, programId) : null;
  return (
    <FrameBody>
      <Page className="promotion-page">
        <PageHeader eyebrow={eyebrow} title="Promotion & Relegation">
          {actions}
        </PageHeader>
        {loaded.error ? (
          <div className="toolbar">
            <ErrorText error={loaded.error} />
            <Button size="sm" onClick={loaded.retry}>
              Retry
            </Button>
          </div>
        ) : !view ? (
          <Skeleton />
        ) : (
          <>
            {place && <Hero place={place} year={year} />}
            <Section label="Moves" count={moveCount(view)}>
              <p className="faint">
                Top {view.moving} of each tier go up, bottom {view.moving} go down. Conference record, then RPI. Moves take effect at
                Budget.
              </p>
              <table className="promo-board" aria-label="Promotion and relegation">
                <thead>
                  <tr>
                    <th>Tier</th>
                    <th>Promoted</th>
                    <th>Relegated</th>
                  </tr>
                </thead>
                <tbody>
                  {view.tiers.map((t) => (
                    <tr key={t.conference_id} className={t.conference_id === place?.tier.conference_id ? "mine" : undefined}>
                      <td>
                        <b>
                          <ConferenceLink conference={t.abbrev} conferenceId={t.conference_id}>
                            {t.name}
                          </ConferenceLink>
                        </b>
                      </td>
                      <td>
                        <Movers rows={t.promoted} up programId={programId} />
                      </td>
                      <td>
                        <Movers rows={t.relegated} up={false} programId={programId} />
                      </td>
                    </tr>
                  ))}
                </tbody>
              </table>
            </Section>
          </>
        )}
      </Page>
    </FrameBody>
  );
}
