// The two functions of topojson-client the map draws with, typed for the atlas it reads:
// named layers of shapes drawn from the topology's shared arcs.
declare module "topojson-client" {
  import type { Feature, FeatureCollection, MultiLineString } from "geojson";

  export interface ArcShape {
    type: string | null;
    id?: string | number;
    arcs?: unknown;
    properties?: Record<string, unknown> | null;
  }

  export interface ArcLayer {
    type: "GeometryCollection";
    geometries: ArcShape[];
  }

  export interface Topology<Layers extends Record<string, ArcLayer> = Record<string, ArcLayer>> {
    type: "Topology";
    arcs: number[][][];
    objects: Layers;
    transform?: { scale: [number, number]; translate: [number, number] };
    bbox?: number[];
  }

  /** The layer's shapes as GeoJSON features. */
  export function feature(topology: Topology, layer: ArcLayer): Feature | FeatureCollection;

  /** The arcs of the layer as lines, each shared arc once; `filter` keeps an arc between two shapes. */
  export function mesh(topology: Topology, layer?: ArcLayer, filter?: (a: ArcShape, b: ArcShape) => boolean): MultiLineString;
}
