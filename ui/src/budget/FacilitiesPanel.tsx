// The five facilities: what each does now, its upkeep, its next level and the
// build or renovation on offer.
import { api } from "../frame/api";
import { ConfirmButton } from "../controls/ConfirmButton";
import { DataTable, type Column } from "../controls/DataTable";
import { EM_DASH, formatMoney } from "../format/format";
import { Icon } from "../controls/Icon";
import { Section } from "../frame/layout";
import { MiniBar, Pips } from "../controls/Tiles";
import type { BudgetActions } from "./budgetActions";
import type { BudgetView, FacilityView } from "./budgetView";
import { affordable, conditionBadge, kindTips, nextText, nowNotes, nowText } from "./facilityText";

/** A build or renovation the pointer is on: the cash bar shows it as pending. */
export interface Preview {
  kind: FacilityView["kind"];
  label: string;
  cost: number;
  /** The level a build would open; none for a renovation. */
  level?: number;
}

interface PanelProps {
  view: BudgetView;
  actions: BudgetActions;
  preview: Preview | null;
  onPreview: (preview: Preview | null) => void;
}

function FacilityCell({ f, preview }: { f: FacilityView; preview: Preview | null }) {
  const badge = conditionBadge(f);
  const previewed = preview?.kind === f.kind && preview.level !== undefined ? preview.level : undefined;
  const next = f.building ? f.building[0] : previewed;
  return (
    <span className="facility-name" title={kindTips[f.kind]}>
      <span>
        <b>{f.label}</b>
        {badge && (
          <span className={`facility-badge ${f.condition}`} title={badge.tip}>
            {badge.label}
          </span>
        )}
      </span>
      <span className="facility-level">
        <Pips value={f.level} next={next} label={f.label} />
        {f.level > 0 && <span className="faint">Since {f.opened_year}</span>}
      </span>
    </span>
  );
}

function NowCell({ f, view }: { f: FacilityView; view: BudgetView }) {
  const notes = nowNotes(f, view.current);
  return (
    <span className="cell-name facility-now">
      <b>{nowText(f)}</b>
      {notes.length > 0 && (
        <span className="faint">
          {notes.map((n, i) => (
            <span key={i} className={n.bad ? "bad" : undefined}>
              {i > 0 && " · "}
              {n.text}
            </span>
          ))}
        </span>
      )}
    </span>
  );
}

function NextCell({ f }: { f: FacilityView }) {
  if (f.building) {
    return (
      <span className="cell-name">
        <b>{f.renovating ? "Renovating" : `Level ${f.building[0]}`}</b>
        <span className="faint">
          {f.renovating ? "Reopens" : "Opens"} {f.building[1]}
        </span>
      </span>
    );
  }
  if (!f.next) return <span className="muted">Top level</span>;
  const text = nextText(f);
  return (
    <span className="cell-name">
      <span>
        <b>L{f.next.level}</b>
        {text !== "" && ` · ${text}`}
      </span>
      <span className="faint">Opens {f.next.ready_year}</span>
    </span>
  );
}

function ActionCell({ f, view, actions, onPreview }: { f: FacilityView; view: BudgetView; actions: BudgetActions; onPreview: (p: Preview | null) => void }) {
  if (f.building) return <span className="tag tag-quiet">{f.renovating ? "Renovating" : "Building"}</span>;
  if (!actions.editable) return null;
  const busy = actions.running !== null;
  const hover = (p: Preview) => ({
    onPointerEnter: () => onPreview(p),
    onPointerLeave: () => onPreview(null),
    onFocus: () => onPreview(p),
    onBlur: () => onPreview(null),
  });
  const renovation = f.renovation;
  const next = f.next;
  return (
    <span className="facility-actions">
      {renovation && (
        <span {...(renovation.cost <= view.reserves ? hover({ kind: f.kind, label: `${f.label} renovation`, cost: renovation.cost }) : {})}>
          <ConfirmButton
            size="sm"
            variant="quiet"
            confirm={`Renovate for ${formatMoney(renovation.cost)}`}
            disabled={busy || renovation.cost > view.reserves}
            busy={actions.running?.kind === "renovate" && actions.running.key === f.kind}
            title={renovation.cost > view.reserves ? `Short ${formatMoney(renovation.cost - view.reserves)}` : undefined}
            onConfirm={() =>
              actions.run({ kind: "renovate", key: f.kind }, () => api.renovate<BudgetView>(f.kind), (reply) => {
                const ready = reply.facilities.find((x) => x.kind === f.kind)?.building?.[1];
                return { title: `${f.label}: renovation under way`, body: `Reopens ${ready ?? renovation.ready_year}`, tone: "good" };
              })
            }
          >
            Renovate · {formatMoney(renovation.cost)}
          </ConfirmButton>
        </span>
      )}
      {next &&
        (next.cost > view.reserves ? (
          <span className="facility-short">
            <span className="bad">Short {formatMoney(next.cost - view.reserves)}</span>
            <MiniBar value={(Math.max(0, view.reserves) / next.cost) * 100} />
          </span>
        ) : (
          <span {...hover({ kind: f.kind, label: `${f.label} L${next.level}`, cost: next.cost, level: next.level })}>
            <ConfirmButton
              size="sm"
              confirm={`Build for ${formatMoney(next.cost)}`}
              disabled={busy}
              busy={actions.running?.kind === "build" && actions.running.key === f.kind}
              onConfirm={() =>
                actions.run({ kind: "build", key: f.kind }, () => api.startProject<BudgetView>(f.kind), (reply) => {
                  const building = reply.facilities.find((x) => x.kind === f.kind)?.building;
                  return {
                    title: `${f.label}: level ${building?.[0] ?? next.level} under way`,
                    body: `Opens ${building?.[1] ?? next.ready_year}`,
                    tone: "good",
                  };
                })
              }
            >
              <Icon name="build" />
              Build L{next.level} · {formatMoney(next.cost)}
            </ConfirmButton>
          </span>
        ))}
    </span>
  );
}

export function FacilitiesPanel({ view, actions, preview, onPreview }: PanelProps) {
  const count = view.facilities.filter((f) => affordable(f, view.reserves)).length;
  const head = actions.editable ? (
    <span className="muted">
      {count > 0 ? `${count} affordable` : "Nothing affordable"} · {formatMoney(view.reserves)} {count > 0 ? "to spend" : "left"}
    </span>
  ) : undefined;
  const columns: Array<Column<FacilityView>> = [
    { key: "facility", label: "Facility", render: (f) => <FacilityCell f={f} preview={preview} /> },
    { key: "now", label: "Now", render: (f) => <NowCell f={f} view={view} /> },
    { key: "upkeep", label: "Upkeep", align: "right", render: (f) => <span className="num">{formatMoney(f.upkeep)}</span> },
    { key: "next", label: "Next level", render: (f) => <NextCell f={f} /> },
    {
      key: "cost",
      label: "Cost",
      align: "right",
      render: (f) => <span className="num">{f.next && !f.building ? formatMoney(f.next.cost) : EM_DASH}</span>,
    },
    {
      key: "action",
      label: "",
      align: "right",
      render: (f) => <ActionCell f={f} view={view} actions={actions} onPreview={onPreview} />,
    },
  ];
  return (
    <div className="budget-panel">
      <Section label="Facilities" actions={head}>
        <DataTable
          className="facility-table"
          columns={columns}
          rows={view.facilities}
          rowKey={(f) => f.kind}
          rowClass={(f) => (preview?.kind === f.kind ? "previewed" : undefined)}
        />
      </Section>
    </div>
  );
}
