// The interface's 48 line icons, each one path on a 20 x 20 grid.

const PATHS = {
  home: "M3 9.5 10 3.5l7 6M5 8v8.5h3.5v-5h3v5H15V8",
  calendar: "M3.5 5h13v11.5h-13zM3.5 8.5h13M7 3v4M13 3v4",
  standings: "M4 5h12M4 10h12M4 15h12M2 5h.5M2 10h.5M2 15h.5",
  rankings: "M4 16.5V11h3v5.5M8.5 16.5V6h3v10.5M13 16.5V9h3v7.5",
  stats: "M3 16.5h14M5 16.5v-5M9 16.5V7M13 16.5v-8M17 16.5V4",
  trophy: "M6 3.5h8v4a4 4 0 0 1-8 0zM6 5H3.5a2.5 2.5 0 0 0 2.8 3.5M14 5h2.5a2.5 2.5 0 0 1-2.8 3.5M10 11.5v3M6.5 16.5h7",
  podium: "M2.5 16.5v-5h5v5M7.5 16.5V8h5v8.5M12.5 16.5V12h5v4.5M2.5 16.5h15",
  news: "M3.5 4h10v12.5H5a1.5 1.5 0 0 1-1.5-1.5zM13.5 7.5h3V15a1.5 1.5 0 0 1-3 0M6 7h5M6 10h5M6 13h3",
  roster: "M7 9a2.5 2.5 0 1 0 0-5 2.5 2.5 0 0 0 0 5zM2.5 16a4.5 4.5 0 0 1 9 0M13.5 9a2 2 0 1 0 0-4M14.5 12a4 4 0 0 1 3 4",
  lineup: "M7 5h10M7 10h10M7 15h10M3 4.5v1M3 9.5v1M3 14.5v1",
  bracket: "M3 4h4v4H3M3 12h4v4H3M7 6h3v8H7M10 10h4M14 7h3v6h-3z",
  history: "M3.5 10a6.5 6.5 0 1 0 2-4.7M3.5 3v3.5H7M10 6.5V10l2.5 2",
  money: "M13.5 6c-.6-1.2-1.9-2-3.5-2-2 0-3.5 1-3.5 2.7C6.5 10.5 14 8.7 14 12.8c0 1.8-1.7 3-4 3-1.8 0-3.3-.8-4-2.3M10 2.5v15",
  training: "M2.5 10h15M5 6.5v7M15 6.5v7M3 8v4M17 8v4",
  preview: "M2 10s3-5.5 8-5.5S18 10 18 10s-3 5.5-8 5.5S2 10 2 10zM10 12.5a2.5 2.5 0 1 0 0-5 2.5 2.5 0 0 0 0 5z",
  positions: "M10 2.5 17.5 10 10 17.5 2.5 10zM10 7.5v5M7.5 10h5",
  review: "M5 2.5h7l3.5 3.5v11.5H5zM12 2.5V6h3.5M7.5 10h5M7.5 13h5",
  pennant: "M4 2.5v15M4 3.5l12 4-12 4",
  national: "M10 17.5a7.5 7.5 0 1 0 0-15 7.5 7.5 0 0 0 0 15zM2.5 10h15M10 2.5c2.2 2 3 4.8 3 7.5s-.8 5.5-3 7.5c-2.2-2-3-4.8-3-7.5s.8-5.5 3-7.5z",
  conference: "M10 3 3 6.5 10 10l7-3.5zM3 10l7 3.5 7-3.5M3 13.5 10 17l7-3.5",
  gauge: "M3 14a7 7 0 1 1 14 0M10 14l3.5-4.5M5.5 14H3M17 14h-2.5",
  turnover: "M4 7.5A6.5 6.5 0 0 1 15.5 6M16 12.5A6.5 6.5 0 0 1 4.5 14M15.5 2.5V6H12M4.5 17.5V14H8",
  scissors: "M5.5 8a2.5 2.5 0 1 0 0-5 2.5 2.5 0 0 0 0 5zM5.5 17a2.5 2.5 0 1 0 0-5 2.5 2.5 0 0 0 0 5zM7.5 7 17 15M7.5 13 17 5",
  recruit: "M8 9a3 3 0 1 0 0-6 3 3 0 0 0 0 6zM2.5 17a5.5 5.5 0 0 1 9.5-3.8M15 11.5v5M12.5 14h5",
  growth: "M2.5 15.5 7.5 10l3 3 6-7M12.5 6h4v4",
  play: "M6 3.8v12.4a.8.8 0 0 0 1.2.7l9.6-6.2a.8.8 0 0 0 0-1.4L7.2 3.1a.8.8 0 0 0-1.2.7z",
  pause: "M7 4v12M13 4v12",
  forward: "M3 4.6v10.8a.7.7 0 0 0 1.1.6l7.4-5.4a.7.7 0 0 0 0-1.2L4.1 4a.7.7 0 0 0-1.1.6zM10.5 4.6v10.8a.7.7 0 0 0 1.1.6l7.4-5.4a.7.7 0 0 0 0-1.2L11.6 4a.7.7 0 0 0-1.1.6z",
  next: "M5 4.5 11 10l-6 5.5M15 4.5v11",
  back: "M16.5 10h-13M8 5 3.5 10 8 15",
  left: "M12.5 4.5 7 10l5.5 5.5",
  right: "M7.5 4.5 13 10l-5.5 5.5",
  down: "M4.5 7.5 10 13l5.5-5.5",
  search: "M8.5 14a5.5 5.5 0 1 0 0-11 5.5 5.5 0 0 0 0 11zM12.5 12.5l4.5 4.5",
  check: "M4 10.5 8 14.5 16 5.5",
  close: "M5 5l10 10M15 5 5 15",
  info: "M10 17.5a7.5 7.5 0 1 0 0-15 7.5 7.5 0 0 0 0 15zM10 9v5M10 6v.5",
  trash: "M3.5 5.5h13M8 5.5V3.5h4v2M5 5.5l.8 11h8.4l.8-11M8.5 8.5v5M11.5 8.5v5",
  build: "M12.5 3.5a4 4 0 0 0-4.8 5.3L3 13.5 6.5 17l4.7-4.7a4 4 0 0 0 5.3-4.8l-2.5 2.5-2.5-.5-.5-2.5z",
  exit: "M8 3.5H4v13h4M12.5 6.5 16 10l-3.5 3.5M16 10H7.5",
  minus: "M4.5 10h11",
  plus: "M10 4.5v11M4.5 10h11",
  undo: "M6 8.5h7a3.5 3.5 0 0 1 0 7H9M8.5 5 5 8.5 8.5 12",
  reset: "M3.5 10a6.5 6.5 0 1 0 1.9-4.6M3.5 3v3.5H7",
  career: "M3 7h14v9.5H3zM7 7V4.5h6V7M3 11h14",
  settings: "M10 12.5a2.5 2.5 0 1 0 0-5 2.5 2.5 0 0 0 0 5zM10 2.5v2.2M10 15.3v2.2M2.5 10h2.2M15.3 10h2.2M4.7 4.7l1.6 1.6M13.7 13.7l1.6 1.6M4.7 15.3l1.6-1.6M13.7 6.3l1.6-1.6",
  promotion: "M10 16.5V4M5 9l5-5 5 5M5 16.5h10",
  medal: "M7 2.5l3 5 3-5M10 17.5a4.5 4.5 0 1 0 0-9 4.5 4.5 0 0 0 0 9zM10 11v3.5",
} as const;

export type IconName = keyof typeof PATHS;
export const iconNames = Object.keys(PATHS) as IconName[];

const FILLED: ReadonlySet<IconName> = new Set(["play", "forward"]);

export function Icon({ name, size = 16 }: { name: IconName; size?: number }) {
  return (
    <svg
      className={FILLED.has(name) ? "icon filled" : "icon"}
      width={size}
      height={size}
      viewBox="0 0 20 20"
      aria-hidden="true"
    >
      <path d={PATHS[name]} />
    </svg>
  );
}
