// The US states atlas, already projected into the 975 x 610 frame: the land and the
// borders between two states, as SVG paths.
import { geoPath } from "d3-geo";
import { feature, mesh } from "topojson-client";
import type { GeometryCollection, Topology } from "topojson-specification";
import states from "us-atlas/states-albers-10m.json";

const atlas = states as unknown as Topology<{ states: GeometryCollection; nation: GeometryCollection }>;
const path = geoPath();

export const landPath = path(feature(atlas, atlas.objects.nation)) ?? "";
export const borderPath = path(mesh(atlas, atlas.objects.states, (a, b) => a !== b)) ?? "";
