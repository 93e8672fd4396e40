import { renderToStaticMarkup } from "react-dom/server";
import { writeFileSync } from "node:fs";
import { Portrait } from "./Portrait";
import { faceFromKey } from "./face";
import { it } from "vitest";

const schools = [
  { primary: "#461d7c", secondary: "#fdd023" },
  { primary: "#bf5700", secondary: "#ffffff" },
  { primary: "#0c2340", secondary: "#c8102e" },
  { primary: "#ffffff", secondary: "#c8102e" },
  { primary: "#006747", secondary: "#cfc493" },
];
const SZ = Number(process.env.SZ ?? 160);
it("preview", () => {
  const keys = Array.from({ length: 24 }, (_, i) => `${i * 37 + 5}|Player ${i}|Town ${i}, TX`);
  keys[0] = "1|John Smith|Austin, TX";
  keys[1] = "42|Jose Nunez|Miami, FL";
  const html = renderToStaticMarkup(<div>{keys
    .map((k, i) => {
      const face = faceFromKey(k);
      return <div key={k} style={{display:"inline-block",margin:6,color:"#ccc",font:"11px sans-serif",width:SZ}}>{
        <Portrait face={face} colors={i % 6 === 5 ? null : schools[i % 5]} mark={i % 6 === 5 ? undefined : ["LSU", "T", "UC", "A", "M"][i % 5]} year={i % 5} size={SZ} backdrop={i % 2 === 0} />}<br/>{`${face.skin} ${face.hairStyle} ${face.beard}/${face.beardiness.toFixed(2)} ${face.expression} ${face.gear} y${i % 5}`}</div>;
    })}</div>);
  const small = renderToStaticMarkup(<>{keys.slice(0, 12).map((k, i) => (<Portrait face={faceFromKey(k)} colors={schools[i % 5]} mark="LSU" year={i % 5} size={40} key={k} />))}</>);
  const heads = renderToStaticMarkup(<>{keys.slice(0, 6).map((k, i) => (<Portrait face={faceFromKey(k)} colors={schools[i % 5]} mark="LSU" crop="head" size={120} backdrop year={3} key={k} />))}</>);
  writeFileSync("/tmp/fk/preview.html", `<html><body style="background:#121516;margin:8px">${html}<div style="display:flex;gap:6px">${small}</div><div style="display:flex;gap:6px">${heads}</div></body></html>`);
});
