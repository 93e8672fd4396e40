// The athletic director's mandate beside the season preview: the goal, how the
// season paces against it, and job security. Hidden while there is none.
import { api } from "../frame/api";
import { formatOrdinal } from "../frame/format";
import { useKeptLoad } from "../frame/useKeptLoad";
import { firingStatus, goalLabel, paceLabels, securityLabels, toneClass } from "./careerLabels";
import type { Mandate } from "./careerTypes";
import "./career.css";

export function MandateView({ m }: { m: Mandate }) {
  const now = m.rpi !== null && m.pace !== null;
  const pace = m.pace ? paceLabels[m.pace] : null;
  const security = securityLabels[m.status];
  return (
    <div className={now ? "mandate-widget three" : "mandate-widget"}>
      <div>
        <span className="eyebrow">Mandate</span>
        <b>{goalLabel(m.goal)}</b>
        {m.goal.kind !== "rpi" && <span className="faint">{`RPI top ${m.goal.rpi}`}</span>}
      </div>
      {now && pace && (
        <div>
          <span className="eyebrow">Now</span>
          <b>{`RPI ${formatOrdinal(m.rpi as number)}`}</b>
          <span className={toneClass(pace.tone)}>{pace.label}</span>
        </div>
      )}
      <div>
        <span className="eyebrow">Job security</span>
        <b>
          <span className={toneClass(security.tone)}>{security.label}</span> <span className="faint">{m.security}</span>
        </b>
        <span className="faint">{firingStatus(m)}</span>
      </div>
    </div>
  );
}

export function MandateWidget({ version }: { version: number }) {
  const { data, error } = useKeptLoad(() => api.mandate<Mandate | null>(), String(version));
  if (!data || error) return null;
  return <MandateView m={data} />;
}
