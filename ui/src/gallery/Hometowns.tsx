// The hometown map and its summary over one program's stored reply.
import { useState } from "react";
import type { Id } from "../frame/api";
import { Section } from "../frame/layout";
import { HometownLayout, HometownSummary } from "../hometown/HometownLayout";
import type { HometownReply } from "../hometown/hometownTypes";
import sample from "./hometowns.sample.json";

const data = sample as HometownReply;

export function Hometowns() {
  const [selected, setSelected] = useState<Id | null>(null);
  const picked = data.players.find((p) => p.id === selected);
  return (
    <main className="gallery">
      <Section label="Hometowns" count={picked ? `${picked.first_name} ${picked.last_name}` : undefined}>
        <HometownSummary data={data} players={data.players} />
        <HometownLayout
          data={data}
          players={data.players}
          school="Texas"
          selectedId={selected}
          onSelect={setSelected}
          showYears
          stateLimit={20}
        />
      </Section>
    </main>
  );
}
