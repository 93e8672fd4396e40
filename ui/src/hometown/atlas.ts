// The US states atlas, already projected into the 975 x 610 frame: the land and the
// borders between two states, as SVG paths.
import { geoPath } from "d3-geo";
import { feature, mesh, type ArcLayer, type Topology } from "topojson-client";
import states from "us-atlas/states-albers-10m.json";

const atlas = states as unknown as Topology<{ states: ArcLayer; nation: ArcLayer }>;
const path = geoPath();

export const landPath = path(feature(atlas, atlas.objects.nation)) ?? "";
export const borderPath = path(mesh(atlas, atlas.objects.states, (a, b) => a !== b)) ?? "";
