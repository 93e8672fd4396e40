// Every shared control in its states, for looking at the style sheet while
// developing (`npm run dev`, then /gallery.html).
import { useState } from "react";
import { Button } from "../controls/Button";
import { ConfirmButton } from "../controls/ConfirmButton";
import { DataTable, type Column } from "../controls/DataTable";
import { Empty, ErrorText, Skeleton } from "../frame/feedback";
import { Field } from "../controls/Field";
import { Icon, iconNames } from "../controls/Icon";
import { InfoTip } from "../controls/InfoTip";
import { KeyValues, PageHeader, Section } from "../frame/layout";
import { Modal } from "../dialogs/Modal";
import { PitchBudget, PitchCardButton, PitchCardHead } from "../frame/PitchCards";
import { Delta, GradeBadge, Money, PositionTag, Rating, Stars } from "../controls/Rating";
import { ScaleControl } from "../frame/ScaleControl";
import { SchoolScope, SchoolSwatch } from "../frame/school";
import { SearchInput } from "../controls/SearchInput";
import { Segmented } from "../controls/Segmented";
import { Select } from "../controls/Select";
import { Slider } from "../controls/Slider";
import { SplitButton } from "../controls/SplitButton";
import { Stepper } from "../controls/Stepper";
import { deriveTeamTheme, type SchoolColors } from "../frame/theme";
import { Contribution, HeatTiles, Level, Meter, MiniBar, Pips, StatTile, Tiles } from "../controls/Tiles";
import { ToastProvider, useToast } from "../dialogs/toasts";
import { Toggle } from "../controls/Toggle";
import { useUiScaleKeys } from "../frame/uiScale";
import { formatMoney } from "../format/format";

const schools: Array<{ name: string; colors: SchoolColors }> = [
  { name: "No colours", colors: { primary: "#3A3F44", secondary: "#F2EFE6" } },
  { name: "Green and gold", colors: { primary: "#1F5E3B", secondary: "#F1C232" } },
  { name: "Carolina", colors: { primary: "#7BAFD4", secondary: "#111111" } },
  { name: "Orange", colors: { primary: "#E06A1B", secondary: "#111111" } },
  { name: "Black", colors: { primary: "#000000", secondary: "#FFFFFF" } },
];

const teams = Array.from({ length: 16 }, (_, i) => ({
  value: i,
  label: `Program ${i + 1}`,
  sub: i % 3 === 0 ? "Coastal" : "Plains",
  group: i < 8 ? "Division A" : "Division B",
}));

interface Row {
  id: number;
  name: string;
  pos: string;
  ovr: number;
  avg: number;
}
const rows: Row[] = [
  { id: 1, name: "Cade Ruiz", pos: "SS", ovr: 71, avg: 0.312 },
  { id: 2, name: "Eli Marsh", pos: "CF", ovr: 64, avg: 0.288 },
  { id: 3, name: "Jonah Pike", pos: "C", ovr: 52, avg: 0.241 },
  { id: 4, name: "Trey Castillo", pos: "1B", ovr: 83, avg: 0.355 },
];
const columns: Column<Row>[] = [
  { key: "name", label: "Name", sort: (r) => r.name, render: (r) => r.name, group: "Player" },
  { key: "pos", label: "Pos", render: (r) => <PositionTag position={r.pos} />, group: "Player" },
  { key: "ovr", label: "Ovr", sort: (r) => r.ovr, render: (r) => <Rating value={r.ovr} />, align: "center" },
  { key: "avg", label: "AVG", sub: "2027", sort: (r) => r.avg, render: (r) => r.avg.toFixed(3).slice(1), align: "right", hide: 1 },
];

function ToastButtons() {
  const toast = useToast();
  return (
    <div className="gallery-row">
      <Button onClick={() => toast({ title: "Lineup saved", body: "Nine starters set." })}>Toast</Button>
      <Button onClick={() => toast({ title: "Recruit signed", body: "A four-star commit.", tone: "good" })}>Good toast</Button>
      <Button onClick={() => toast({ title: "Budget over", tone: "bad" })}>Bad toast</Button>
      <Button onClick={() => toast({ title: "Preseason", body: "A held hint.", hold: true })}>Held toast</Button>
    </div>
  );
}

export function Gallery() {
  useUiScaleKeys();
  const [segment, setSegment] = useState("week");
  const [team, setTeam] = useState<number | null>(2);
  const [few, setFew] = useState("a");
  const [on, setOn] = useState(true);
  const [query, setQuery] = useState("");
  const [money, setMoney] = useState(250_000);
  const [year, setYear] = useState(2028);
  const [selected, setSelected] = useState<number | null>(2);
  const [modal, setModal] = useState(false);

  return (
    <ToastProvider>
      <div className="gallery">
        <PageHeader eyebrow="Development" title="Control gallery">
          <ScaleControl />
        </PageHeader>

        <Section label="Buttons">
          <div className="gallery-row">
            <Button>Default</Button>
            <Button variant="primary">Primary</Button>
            <Button variant="quiet">Quiet</Button>
            <Button variant="danger">Danger</Button>
            <Button className="btn-team">Team</Button>
            <Button size="sm">Small</Button>
            <Button size="lg" variant="primary">
              <Icon name="play" /> Large
            </Button>
            <Button busy>Busy</Button>
            <Button variant="primary" disabled>
              Disabled
            </Button>
            <ConfirmButton confirm="Release him" onConfirm={() => {}} variant="danger" confirmVariant="danger">
              Release
            </ConfirmButton>
            <SplitButton
              variant="primary"
              label="Sim Week"
              onClick={() => {}}
              onPick={() => {}}
              options={[
                { value: "day", label: "Sim Day" },
                { value: "phase", label: "Sim to End of Phase" },
              ]}
            />
          </div>
        </Section>

        <Section label="Choices">
          <div className="gallery-row">
            <Segmented
              label="Scope"
              value={segment}
              onChange={setSegment}
              options={[
                { value: "day", label: "Day" },
                { value: "week", label: "Week", count: 4 },
                { value: "phase", label: "Phase", disabled: true },
              ]}
            />
            <Segmented size="sm" label="Size" value="a" onChange={() => {}} options={[{ value: "a", label: "Small" }, { value: "b", label: "Set" }]} />
            <Toggle checked={on} onChange={setOn}>
              {on ? "On" : "Off"}
            </Toggle>
            <Toggle checked={false} onChange={() => {}}>
              Off
            </Toggle>
            <input type="checkbox" defaultChecked aria-label="Checked" />
            <input type="checkbox" aria-label="Unchecked" />
          </div>
          <div className="gallery-row">
            <Field label="Program (search)">
              <Select label="Program" value={team} options={teams} onChange={setTeam} width={220} />
            </Field>
            <Field label="Few options">
              <Select
                label="Few"
                value={few}
                options={[
                  { value: "a", label: "Alpha" },
                  { value: "b", label: "Beta" },
                ]}
                onChange={setFew}
              />
            </Field>
            <Field label="Placeholder">
              <Select label="Empty" value={null} placeholder="Pick one" options={teams.slice(0, 4)} onChange={() => {}} />
            </Field>
            <Field label="Disabled">
              <Select label="Disabled" value={1} options={teams} onChange={() => {}} disabled />
            </Field>
            <Field label="Search">
              <SearchInput value={query} onChange={setQuery} placeholder="Search players" />
            </Field>
            <Stepper items={[2026, 2027, 2028, 2029]} value={year} onChange={setYear} label="Season" />
          </div>
          <div className="gallery-grid">
            <Slider
              label="Recruiting"
              value={money}
              min={0}
              max={1_000_000}
              step={25_000}
              onChange={setMoney}
              format={(v) => formatMoney(v)}
              saved={250_000}
              marks={[
                { at: 0, label: "$0" },
                { at: 500_000, label: "$500K" },
                { at: 1_000_000, label: "$1M" },
              ]}
              sub="Share of the flexible budget"
            />
            <Slider label="Disabled" value={40} min={0} max={100} step={5} onChange={() => {}} disabled />
          </div>
        </Section>

        <Section label="Ratings and numbers">
          <div className="gallery-row">
            {[85, 74, 63, 55, 44, 35, 22].map((v) => (
              <Rating key={v} value={v} />
            ))}
            <Rating value={[45, 49]} />
            <Rating value={[45, 58]} />
            <Rating value={61} off />
            <Rating value={null} />
            <Rating value={77} size="lg" />
          </div>
          <div className="gallery-row">
            {["A+", "B", "C-", "D"].map((g) => (
              <GradeBadge key={g} grade={g} />
            ))}
            <GradeBadge grade={null} />
            <Stars count={3} />
            <PositionTag position="SS" />
            <PositionTag position="SP" quiet />
            <Delta value={3} />
            <Delta value={-2} />
            <Delta value={0} />
            <Delta value={-1.5} digits={1} invert />
            <Delta value={-120_000} asMoney />
            <Money value={1_234_567} />
          </div>
        </Section>

        <Section label="Tiles and bars">
          <Tiles columns={4}>
            <StatTile label="Record" value="32–18" numeric sub="Conference 15–9" />
            <StatTile label="Team" value="71" tone="team" />
            <StatTile label="Overall" value="77" rating={77} numeric />
            <StatTile label="Mandate" value="Make the field" />
          </Tiles>
          <HeatTiles labels={["Con", "Pow", "Eye", "Spd"]} values={[72, 48, 61, 80]} off={[2]} />
          <HeatTiles labels={["Con", "Pow", "Eye", "Spd"]} values={[72, 48, 61, 80]} dense columns={2} />
          <div className="gallery-grid">
            <Meter label="Scholarships" value={9} max={11.7} unit={(v) => v.toFixed(1)} />
            <Meter label="Roster" value={36} max={35} />
            <Meter label="Practice picks" value={3} max={5} ticks />
          </div>
          <div className="gallery-row">
            <Level value={64} />
            <Pips value={2} next={3} label="Stadium" />
            <MiniBar value={70} />
            <MiniBar value={40} tone="good" />
            <MiniBar value={85} tone="bad" />
            <Contribution value={1.8} scale={3} caption="Batting" />
            <Contribution value={-0.9} scale={3} />
            <Contribution value={2.4} scale={5} base />
          </div>
        </Section>

        <Section label="Pitch widgets">
          <PitchCardHead />
          <PitchCardButton name="Campus visit" cost={[2, 4]} effect={[3, 6]} budgetLeft={3} hotkey="1" onPlay={() => {}} onPreview={() => {}} />
          <PitchBudget budget={10} remaining={4} preview={[2, 5]} lastCost={2} />
          <PitchBudget budget={10} remaining={-2} lastCost={5} />
        </Section>

        <Section label="Data table" count={rows.length}>
          <DataTable columns={columns} rows={rows} rowKey={(r) => r.id} selectedKey={selected} onSelect={(r) => setSelected(r.id)} defaultSort={{ key: "ovr", desc: true }} />
        </Section>

        <Section label="Feedback" actions={<InfoTip label="About feedback" title="Feedback states">Loading, empty and error states.</InfoTip>}>
          <div className="gallery-grid">
            <Skeleton rows={3} />
            <Empty title="No games this week">The schedule resumes next week.</Empty>
            <ErrorText error="no save is open" />
          </div>
          <ToastButtons />
          <div className="gallery-row">
            <Button onClick={() => setModal(true)}>Open modal</Button>
          </div>
          {modal && (
            <Modal label="Example" onClose={() => setModal(false)}>
              <h2 className="title">Example dialog</h2>
              <KeyValues items={[["Budget", "$1.2M"], ["Facilities", "B+"]]} />
              <Button variant="primary" onClick={() => setModal(false)}>
                Done
              </Button>
            </Modal>
          )}
        </Section>

        <Section label="Team themes">
          <div className="gallery-themes">
            {schools.map((s) => (
              <SchoolScope key={s.name} colors={s.colors}>
                <div className="gallery-theme">
                  <div className="gallery-row">
                    <SchoolSwatch colors={s.colors} />
                    <b>{s.name}</b>
                  </div>
                  <span className="faint num">{Object.values(deriveTeamTheme(s.colors)).join(" ")}</span>
                  <div className="gallery-row">
                    <Button variant="primary">Accent</Button>
                    <Button className="btn-team">Team</Button>
                    <PositionTag position="CF" />
                  </div>
                </div>
              </SchoolScope>
            ))}
          </div>
        </Section>

        <Section label="Icons" count={iconNames.length}>
          <div className="gallery-row">
            {iconNames.map((name) => (
              <span key={name} title={name}>
                <Icon name={name} size={20} />
              </span>
            ))}
          </div>
        </Section>
      </div>
    </ToastProvider>
  );
}
