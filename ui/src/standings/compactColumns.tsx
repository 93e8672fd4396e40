// The short conference table other screens show: records, percentages, games behind and RPI rank.
import type { Column } from "../controls/DataTable";
import { EM_DASH } from "../format/format";
import { ProgramLink } from "../frame/ProgramLink";
import type { StandingsRow } from "./types";
import { formatGamesBehind, formatWinPct, gamesBehind } from "./widgets";

export function compactStandingsColumns(leader: StandingsRow | undefined): Column<StandingsRow>[] {
  return [
    {
      key: "team",
      label: "Team",
      main: true,
      floor: 14,
      render: (r) => (
        <strong>
          <ProgramLink id={r.program_id}>{r.school}</ProgramLink>
        </strong>
      ),
    },
    { key: "conf", label: "Conf", title: "Conference record", align: "right", render: (r) => <span className="num">{r.conf_w}-{r.conf_l}</span> },
    { key: "confPct", label: "Pct", title: "Conference win pct", align: "right", render: (r) => <span className="num">{formatWinPct(r.conf_w, r.conf_l)}</span> },
    {
      key: "gb",
      label: "GB",
      title: "Games behind",
      align: "right",
      render: (r) => <span className="num">{leader ? formatGamesBehind(gamesBehind(r, leader)) : EM_DASH}</span>,
    },
    { key: "all", label: "Overall", align: "right", render: (r) => <span className="num">{r.w}-{r.l}</span> },
    { key: "pct", label: "Pct", title: "Overall win pct", align: "right", render: (r) => <span className="num">{formatWinPct(r.w, r.l)}</span> },
    { key: "rpi", label: "RPI", title: "National RPI rank", align: "right", render: (r) => <span className="num">{r.rpi_rank ?? EM_DASH}</span> },
  ];
}
