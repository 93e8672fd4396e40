// Preview of player portraits and the four chart widgets with sample seasons.
import type { CSSProperties } from "react";
import { OverallBars, StackedBars, TrendChart, Waterfall } from "../charts";
import { formatMoney } from "../format/format";
import { classYearIndex, faceFromKey, Portrait, schoolMark, type SchoolColors } from "../portrait";

interface School {
  name: string;
  colors: SchoolColors;
}

const LSU: School = { name: "LSU", colors: { primary: "#461d7c", secondary: "#fdd023" } };
const TEXAS: School = { name: "Texas", colors: { primary: "#bf5700", secondary: "#ffffff" } };
const AGGIES: School = { name: "Texas A&M", colors: { primary: "#500000", secondary: "#ffffff" } };
const MIAMI: School = { name: "Miami", colors: { primary: "#005030", secondary: "#f47321" } };
const TCU: School = { name: "TCU", colors: { primary: "#4d1979", secondary: "#a3a9ac" } };
const UC: School = { name: "UC", colors: { primary: "#f4f4f2", secondary: "#c8102e" } };
const OREGON: School = { name: "Oregon", colors: { primary: "#154733", secondary: "#fee123" } };
const NAVY: School = { name: "Navy", colors: { primary: "#0b1f41", secondary: "#b5a36a" } };

interface Sample {
  key: string;
  name: string;
  classYear: string;
  school: School | null;
}

const PLAYERS: Sample[] = [
  { key: "1|John Smith|Austin, TX", name: "John Smith", classYear: "SR", school: TEXAS },
  { key: "42|Jose Nunez|Miami, FL", name: "Jose Nunez", classYear: "FR", school: MIAMI },
  { key: "1029|Jake Johnson|Lubbock, TX", name: "Jake Johnson", classYear: "IN", school: TCU },
  { key: "2492|Cole Baptiste|Athens, GA", name: "Cole Baptiste", classYear: "JR", school: UC },
  { key: "1071|Jake Harper|Raleigh, NC", name: "Jake Harper", classYear: "SR", school: NAVY },
  { key: "1612|Marcus Johnson|Tucson, AZ", name: "Marcus Johnson", classYear: "JR", school: OREGON },
  { key: "1195|Jake Flores|Fresno, CA", name: "Jake Flores", classYear: "SO", school: AGGIES },
  { key: "1284|Jake Fischer|Tampa, FL", name: "Jake Fischer", classYear: "SO", school: MIAMI },
  { key: "1018|Jake Ortega|Mobile, AL", name: "Jake Ortega", classYear: "FR", school: LSU },
  { key: "1014|Jake Ortega|Baton Rouge, LA", name: "Jake Ortega", classYear: "SR", school: LSU },
  { key: "1823|Marcus Price|Omaha, NE", name: "Marcus Price", classYear: "SR", school: TEXAS },
  { key: "1180|Jake Gaines|Tucson, AZ", name: "Jake Gaines", classYear: "JR", school: TCU },
  { key: "1042|Sam Ortiz|Tulsa, OK", name: "Sam Ortiz", classYear: "IN", school: null },
];

const SIZES = [40, 60, 64, 92, 120, 132, 148];

function PlayerPortrait({ sample, size, backdrop, crop }: {
  sample: Sample;
  size: number;
  backdrop?: boolean;
  crop?: "bust" | "head";
}) {
  return (
    <Portrait
      face={faceFromKey(sample.key)}
      colors={sample.school?.colors}
      mark={sample.school ? schoolMark(sample.school.name) : null}
      year={classYearIndex(sample.classYear)}
      size={size}
      backdrop={backdrop}
      crop={crop}
      title={sample.name}
    />
  );
}

const grid: CSSProperties = {
  display: "grid",
  gridTemplateColumns: "repeat(auto-fill, minmax(148px, 1fr))",
  gap: 16,
};
const card: CSSProperties = {
  display: "flex",
  flexDirection: "column",
  alignItems: "center",
  gap: 6,
  padding: 10,
  borderRadius: 6,
  background: "var(--surface)",
};
const row: CSSProperties = { display: "flex", flexWrap: "wrap", alignItems: "flex-end", gap: 12 };
const chartBox: CSSProperties = { padding: 16, borderRadius: 6, background: "var(--surface)", maxWidth: 760 };

const SEASONS = ["2019", "2020", "2021", "2022", "2023", "2024", "2025"];

export function PortraitsAndCharts() {
  return (
    <div className="page-scroll" style={{ padding: 24, gap: 28 }}>
      <section className="section">
        <div className="section-head">
          <h2 className="title">Portraits</h2>
        </div>
        <div style={grid}>
          {PLAYERS.map((p) => (
            <div key={p.key} style={card}>
              <PlayerPortrait sample={p} size={120} backdrop />
              <div style={{ fontWeight: 600 }}>{p.name}</div>
              <div className="faint" style={{ fontSize: 12 }}>
                {p.school?.name ?? "No program"} · {p.classYear}
              </div>
            </div>
          ))}
        </div>
      </section>

      <section className="section">
        <div className="section-head">
          <span className="eyebrow">Screen sizes</span>
        </div>
        <div style={row}>
          {SIZES.map((size, i) => (
            <div key={size} style={{ display: "flex", flexDirection: "column", alignItems: "center", gap: 4 }}>
              <PlayerPortrait sample={PLAYERS[i]} size={size} backdrop={size >= 92} />
              <span className="faint num" style={{ fontSize: 11 }}>{size}</span>
            </div>
          ))}
        </div>
        <div style={row}>
          {PLAYERS.slice(0, 12).map((p) => (
            <PlayerPortrait key={p.key} sample={p} size={40} />
          ))}
        </div>
        <div style={row}>
          {PLAYERS.slice(0, 6).map((p) => (
            <PlayerPortrait key={p.key} sample={{ ...p, classYear: "SR" }} size={92} crop="head" backdrop />
          ))}
        </div>
      </section>

      <section className="section">
        <div className="section-head">
          <h2 className="title">Charts</h2>
        </div>
        <div style={{ ...row, alignItems: "flex-start" }}>
          <div style={{ ...chartBox, width: 364 }}>
            <div className="eyebrow">Growth this offseason</div>
            <Waterfall
              steps={[
                { label: "Age", value: 3 },
                { label: "Work", value: 1.24 },
                { label: "Coach", value: 0.8 },
                { label: "Facility", value: 0 },
                { label: "Injury", value: -1.56 },
              ]}
              total={{ label: "Growth", value: 3.48 }}
            />
            <div className="eyebrow" style={{ marginTop: 12 }}>A lost year</div>
            <Waterfall
              steps={[
                { label: "Age", value: -0.5 },
                { label: "Injury", value: -2.1 },
              ]}
              total={{ label: "Growth", value: -2.6 }}
              height={120}
            />
          </div>
          <div style={{ ...chartBox, width: 364 }}>
            <div className="eyebrow">Overall by season</div>
            <OverallBars
              points={[
                { label: "FR", value: 44 },
                { label: "SO", value: 51 },
                { label: "JR", value: 58 },
                { label: "SR", value: 63 },
              ]}
            />
            <div className="eyebrow" style={{ marginTop: 12 }}>Off the scale</div>
            <OverallBars
              points={[
                { label: "FR", value: 15 },
                { label: "SO", value: 50 },
                { label: "JR", value: 85 },
              ]}
            />
          </div>
        </div>
        <div style={chartBox}>
          <div className="eyebrow" style={{ marginBottom: 8 }}>National rank</div>
          <TrendChart
            name="National rank"
            points={[
              { label: "2019", value: 31 },
              { label: "2020", value: 22, note: "Conference champions" },
              { label: "2021", value: null, note: "Unranked" },
              { label: "2022", value: 14 },
              { label: "2023", value: 9, note: "Regional host" },
              { label: "2024", value: 5, note: "Super regional" },
              { label: "2025", value: 2, note: "World Series" },
            ]}
            domain={[1, 40]}
            invert
            ticks={[1, 10, 20, 30, 40]}
            format={(v) => `#${v}`}
          />
        </div>
        <div style={chartBox}>
          <div className="eyebrow" style={{ marginBottom: 8 }}>Wins, thirty seasons</div>
          <TrendChart
            name="Wins"
            points={Array.from({ length: 30 }, (_, i) => ({
              label: String(1996 + i),
              value: 30 + Math.round(12 * Math.sin(i / 3) + i / 2),
            }))}
            domain={[15, 60]}
            ticks={[20, 30, 40, 50, 60]}
            height={180}
          />
        </div>
        <div style={chartBox}>
          <StackedBars
            name="Revenue"
            negativeName="Expenses"
            series={[
              { name: "Tickets", color: "--series-1" },
              { name: "Boosters", color: "--series-2" },
              { name: "Conference", color: "--series-3" },
              { name: "University", color: "--series-neutral" },
            ]}
            negatives={[
              { name: "Salaries", color: "--cost-1" },
              { name: "Scholarships", color: "--cost-2" },
              { name: "Upkeep", color: "--cost-3" },
              { name: "Travel", color: "--cost-4" },
              { name: "Operations", color: "--cost-5" },
            ]}
            points={SEASONS.map((label, i) => ({
              label,
              parts: [900_000 + 80_000 * i, 400_000 + 60_000 * (i % 3), 600_000, 1_200_000 + 50_000 * i],
              negatives: [1_300_000 + 40_000 * i, 700_000, 250_000 + 20_000 * i, 300_000, 180_000],
              rows: [["Net", 370_000 + 110_000 * i - 20_000 * (i % 2)]],
            }))}
            ticks={[-3_000_000, -2_000_000, -1_000_000, 0, 1_000_000, 2_000_000, 3_000_000, 4_000_000]}
            format={(v) => formatMoney(v)}
          />
        </div>
        <div style={{ ...chartBox, maxWidth: 520 }}>
          <div className="eyebrow" style={{ marginBottom: 8 }}>A season with no revenue</div>
          <StackedBars
            name="Revenue"
            negativeName="Expenses"
            series={[{ name: "Tickets", color: "--series-1" }]}
            negatives={[{ name: "Salaries", color: "--cost-1" }]}
            points={[
              { label: "2024", parts: [0], negatives: [400_000] },
              { label: "2025", parts: [600_000], negatives: [450_000] },
            ]}
            ticks={[-1_000_000, 0, 1_000_000]}
            format={(v) => formatMoney(v)}
          />
        </div>
      </section>
    </div>
  );
}
