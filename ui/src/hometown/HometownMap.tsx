// The hometown map: one dot per hometown sized by its players, the campus marked, with
// zoom, pan, hover tips and a pinned list for towns of several players.
import { useEffect, useMemo, useRef, useState, type PointerEvent as ReactPointerEvent } from "react";
import type { Id } from "../frame/api";
import { Icon } from "../controls/Icon";
import { PositionTag } from "../controls/Rating";
import { borderPath, landPath } from "./atlas";
import type { HometownPlayer, HometownReply } from "./hometownTypes";
import {
  clampView,
  fitTowns,
  FRAME_H,
  FRAME_W,
  groupTowns,
  hitTest,
  IDENTITY,
  MAX_ZOOM,
  onScreen,
  project,
  tipPlacement,
  townRadius,
  withCommas,
  yearsLabel,
  zoomAbout,
  type MapView,
  type Town,
} from "./towns";

export interface HometownMapProps {
  data: HometownReply;
  players: readonly HometownPlayer[];
  school: string;
  selectedId?: Id | null;
  onSelect: (id: Id) => void;
  showYears: boolean;
  focus: string | null;
}

interface Drag {
  px: number;
  py: number;
  view: MapView;
  moved: boolean;
}

const HOVER_LIST = 8;
const CAMPUS = 8;

function PlayerLine({ p, showYears, selected }: { p: HometownPlayer; showYears: boolean; selected: boolean }) {
  return (
    <span className={selected ? "map-tip-player on" : "map-tip-player"}>
      <PositionTag position={p.position} quiet />
      <span>
        {p.first_name} {p.last_name}
      </span>
      {showYears && <em className="num">{yearsLabel(p)}</em>}
    </span>
  );
}

function TipHead({ town }: { town: Town }) {
  return (
    <>
      <b>
        {town.hometown}, {town.state}
      </b>{" "}
      <span className="muted">
        {town.players.length > 1 && `${town.players.length} · `}
        {withCommas(town.miles)} mi
      </span>
    </>
  );
}

export function HometownMap({ data, players, school, selectedId, onSelect, showYears, focus }: HometownMapProps) {
  const towns = useMemo(() => groupTowns(players), [players]);
  const [view, setView] = useState<MapView>(IDENTITY);
  const [hovered, setHovered] = useState<string | null>(null);
  const [pinned, setPinned] = useState<string | null>(null);
  const [panning, setPanning] = useState(false);
  const drag = useRef<Drag | null>(null);
  const svg = useRef<SVGSVGElement>(null);
  const lastFocus = useRef<string | null>(null);

  // A state focus fits its towns; dropping it returns to the whole country.
  useEffect(() => {
    if (focus !== null) setView(fitTowns(towns.filter((t) => t.state === focus)));
    else if (lastFocus.current !== null) setView(IDENTITY);
    lastFocus.current = focus;
  }, [focus, towns]);
  useEffect(() => setPinned(null), [focus]);

  const frameUnits = () => FRAME_W / (svg.current?.getBoundingClientRect().width || FRAME_W);
  const framePoint = (clientX: number, clientY: number): [number, number] => {
    const box = svg.current?.getBoundingClientRect();
    const u = frameUnits();
    return box ? [(clientX - box.left) * u, (clientY - box.top) * u] : [0, 0];
  };
  const townAt = (clientX: number, clientY: number) => {
    const [fx, fy] = framePoint(clientX, clientY);
    return hitTest(towns, view, fx, fy, frameUnits());
  };

  // The wheel zooms about the pointer and never scrolls the page.
  useEffect(() => {
    const el = svg.current;
    if (!el) return;
    const onWheel = (event: WheelEvent) => {
      event.preventDefault();
      const box = el.getBoundingClientRect();
      const u = FRAME_W / (box.width || FRAME_W);
      const [fx, fy] = [(event.clientX - box.left) * u, (event.clientY - box.top) * u];
      setView((v) => zoomAbout(v, fx, fy, Math.exp(-0.0025 * event.deltaY)));
    };
    el.addEventListener("wheel", onWheel, { passive: false });
    return () => el.removeEventListener("wheel", onWheel);
  }, []);

  useEffect(() => {
    if (pinned === null) return;
    const onKey = (event: KeyboardEvent) => event.key === "Escape" && setPinned(null);
    window.addEventListener("keydown", onKey);
    return () => window.removeEventListener("keydown", onKey);
  }, [pinned]);

  const onPointerDown = (event: ReactPointerEvent<SVGSVGElement>) => {
    if (event.button !== 0) return;
    drag.current = { px: event.clientX, py: event.clientY, view, moved: false };
    event.currentTarget.setPointerCapture?.(event.pointerId);
  };
  const onPointerMove = (event: ReactPointerEvent<SVGSVGElement>) => {
    const d = drag.current;
    if (d && (d.moved || Math.hypot(event.clientX - d.px, event.clientY - d.py) > 4)) {
      if (!d.moved) {
        d.moved = true;
        setPanning(true);
        setHovered(null);
      }
      const u = frameUnits();
      setView(clampView({ k: d.view.k, x: d.view.x + (event.clientX - d.px) * u, y: d.view.y + (event.clientY - d.py) * u }));
      return;
    }
    setHovered(townAt(event.clientX, event.clientY)?.key ?? null);
  };
  const onPointerUp = (event: ReactPointerEvent<SVGSVGElement>) => {
    const d = drag.current;
    drag.current = null;
    setPanning(false);
    if (!d || d.moved) return;
    const town = townAt(event.clientX, event.clientY);
    if (!town) setPinned(null);
    else if (town.players.length === 1) {
      setPinned(null);
      onSelect(town.players[0].id);
    } else setPinned(town.key);
  };
  const endDrag = () => {
    drag.current = null;
    setPanning(false);
  };

  const holdsSelected = (t: Town) => selectedId != null && t.players.some((p) => p.id === selectedId);
  const campus = project(data.campus.lon, data.campus.lat);
  const inFrame = (t: Town) => {
    const [sx, sy] = onScreen(view, t.x, t.y);
    return sx >= 0 && sx <= FRAME_W && sy >= 0 && sy <= FRAME_H;
  };
  const hoverTown = towns.find((t) => t.key === hovered && t.key !== pinned);
  const pinnedTown = towns.find((t) => t.key === pinned);
  const classes = ["map-svg", view.k > 1 && "zoomed", panning && "panning", hovered && "over"].filter(Boolean).join(" ");

  return (
    <div className="hometown-map">
      <div className="map-frame">
        <svg
          ref={svg}
          className={classes}
          viewBox={`0 0 ${FRAME_W} ${FRAME_H}`}
          role="img"
          aria-label={`Hometowns of ${players.length} ${school} players`}
          onPointerDown={onPointerDown}
          onPointerMove={onPointerMove}
          onPointerUp={onPointerUp}
          onPointerCancel={endDrag}
          onPointerLeave={() => setHovered(null)}
          onDoubleClick={(event) => {
            const [fx, fy] = framePoint(event.clientX, event.clientY);
            setView((v) => zoomAbout(v, fx, fy, 2));
          }}
        >
          <g transform={`translate(${view.x} ${view.y}) scale(${view.k})`}>
            <path className="map-land" d={landPath} />
            <path className="map-borders" d={borderPath} vectorEffect="non-scaling-stroke" />
          </g>
          {towns.map((t) => {
            const [sx, sy] = onScreen(view, t.x, t.y);
            let cls = "map-town";
            if (t.key === pinned || holdsSelected(t)) cls = "map-town on";
            else if (t.key === hovered) cls = "map-town hover";
            else if (focus !== null && t.state !== focus) cls = "map-town dim";
            return <circle key={t.key} className={cls} cx={sx} cy={sy} r={townRadius(t.players.length)} />;
          })}
          {campus &&
            (() => {
              const [x, y] = onScreen(view, campus[0], campus[1]);
              const s = CAMPUS;
              const d = `M${x - s},${y - s}H${x + s}V${y + 0.2 * s}L${x},${y + 1.1 * s}L${x - s},${y + 0.2 * s}Z`;
              return <path className="map-campus" d={d} />;
            })()}
        </svg>
        <div className="map-zoom">
          <button
            type="button"
            className="btn btn-sm"
            aria-label="Zoom in"
            disabled={view.k >= MAX_ZOOM}
            onClick={() => setView((v) => zoomAbout(v, 487.5, 305, 2))}
          >
            <Icon name="plus" />
          </button>
          <button
            type="button"
            className="btn btn-sm"
            aria-label="Zoom out"
            disabled={view.k <= 1}
            onClick={() => setView((v) => zoomAbout(v, 487.5, 305, 0.5))}
          >
            <Icon name="minus" />
          </button>
          {view.k > 1 && (
            <button type="button" className="btn btn-sm" aria-label="Reset zoom" onClick={() => setView(IDENTITY)}>
              <Icon name="reset" />
            </button>
          )}
        </div>
        {hoverTown && inFrame(hoverTown) && (
          <div className="map-tip" style={tipPlacement(...onScreen(view, hoverTown.x, hoverTown.y))}>
            <div className="map-tip-head">
              <TipHead town={hoverTown} />
            </div>
            {hoverTown.players.slice(0, HOVER_LIST).map((p) => (
              <PlayerLine key={p.id} p={p} showYears={showYears} selected={p.id === selectedId} />
            ))}
            {hoverTown.players.length > HOVER_LIST && (
              <span className="muted">+{hoverTown.players.length - HOVER_LIST} more</span>
            )}
          </div>
        )}
        {pinnedTown && inFrame(pinnedTown) && (
          <div
            className="map-tip pinned"
            role="dialog"
            aria-label={`${pinnedTown.hometown}, ${pinnedTown.state}`}
            style={tipPlacement(...onScreen(view, pinnedTown.x, pinnedTown.y))}
          >
            <div className="map-tip-head">
              <TipHead town={pinnedTown} />
              <button type="button" className="map-tip-close" aria-label="Close" onClick={() => setPinned(null)}>
                <Icon name="close" />
              </button>
            </div>
            <div className="map-pin-list">
              {pinnedTown.players.map((p) => (
                <button key={p.id} type="button" onClick={() => onSelect(p.id)}>
                  <PlayerLine p={p} showYears={showYears} selected={p.id === selectedId} />
                </button>
              ))}
            </div>
          </div>
        )}
      </div>
    </div>
  );
}
