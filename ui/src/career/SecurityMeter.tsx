// The job-security meter: the four zones, a mark at the value and, when it
// moved, a faint mark at the earlier value.
import { securityLabels, securityZones } from "./careerLabels";

const clamp = (v: number) => Math.min(100, Math.max(0, v));

export function SecurityMeter({ value, before }: { value: number; before?: number }) {
  return (
    <div
      className="security-meter"
      role="meter"
      aria-label="Job security"
      aria-valuemin={0}
      aria-valuemax={100}
      aria-valuenow={value}
    >
      <div className="security-track">
        {securityZones.map((zone) => (
          <span key={zone.key} className={`security-zone ${zone.key}`} style={{ width: `${zone.to - zone.from}%` }}>
            {securityLabels[zone.key].label}
          </span>
        ))}
        {before !== undefined && before !== value && (
          <span className="security-mark before" style={{ left: `${clamp(before)}%` }} aria-hidden="true" />
        )}
        <span className="security-mark" style={{ left: `${clamp(value)}%` }} aria-hidden="true" />
      </div>
    </div>
  );
}
