// Preseason training: the staff's extra work on one rating of a player, as many
// picks as the staff allows.
import { useState } from "react";
import { api, type Id } from "../frame/api";
import { Button } from "../controls/Button";
import { DataTable, type Column } from "../controls/DataTable";
import { Empty, ErrorText, Skeleton } from "../frame/feedback";
import { formatSigned } from "../format/format";
import { Icon } from "../controls/Icon";
import { DetailPanel, FrameBody, Page, PageHeader, Section } from "../frame/layout";
import type { RosterPlayer, ShellScreenProps } from "../frame/shell/types";
import { Meter } from "../controls/Tiles";
import { useToast } from "../dialogs/toasts";
import { useKeptLoad } from "../frame/useKeptLoad";
import { GroupControl } from "./GroupControl";
import { PlayerDetail } from "./PlayerDetail";
import { countsAt, fullName, ratingLabels, splitGroups, type Group } from "./players";
import { nameColumn, ovrColumn, posColumn, potColumn, yearColumn } from "./rosterColumns";
import { useListSelection } from "./listSelection";
import { picksByPlayer, picksLeft, trainingLabels, type TrainingPick, type TrainingView } from "./training";

const DEFAULT_SORT = { key: "pos", desc: false };

function columns(picks: Map<Id, TrainingPick[]>): Array<Column<RosterPlayer>> {
  return [
    posColumn(),
    nameColumn(false),
    yearColumn(),
    ovrColumn(),
    potColumn(),
    {
      key: "trained",
      label: "Trained",
      sort: (p) => picks.get(p.id)?.length ?? 0,
      render: (p) => (
        <span className="train-tags">
          {(picks.get(p.id) ?? []).map((pick) => (
            <span key={pick.rating} className="train-tag">
              {pick.rating} <b className="num">{formatSigned(pick.gain)}</b>
            </span>
          ))}
        </span>
      ),
    },
  ];
}

interface TrainPanelProps {
  player: RosterPlayer;
  props: ShellScreenProps;
  picks: TrainingPick[];
  left: number;
  max: number;
}

function TrainPanel({ player, props, picks, left, max }: TrainPanelProps) {
  const toast = useToast();
  const [chosen, setChosen] = useState<number | null>(null);
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState<unknown>(null);
  const labels = trainingLabels(player.position);
  const shorts = ratingLabels(player.position);

  const train = async (index: number) => {
    setBusy(true);
    setError(null);
    try {
      const gain = await api.train<number>(player.id, index);
      setChosen(null);
      toast({ title: `${labels[index]} +${gain}`, body: fullName(player), tone: gain > 0 ? "good" : undefined });
      props.onChange();
    } catch (failure) {
      setError(failure ?? "failed");
    } finally {
      setBusy(false);
    }
  };

  const main =
    left === 0 ? (
      <Button variant="primary" disabled>
        No Picks Left
      </Button>
    ) : chosen === null ? (
      <Button variant="primary" disabled>
        Pick a Rating
      </Button>
    ) : (
      <Button variant="primary" busy={busy} onClick={() => void train(chosen)}>
        Train {labels[chosen]}
      </Button>
    );

  return (
    <PlayerDetail
      player={player}
      roster={props.roster}
      ratings={false}
      foot={
        <div className="train-foot">
          <span className="muted">
            {left} of {max} picks left
          </span>
          {main}
        </div>
      }
    >
      <Section label="Train">
        <div className="train-ratings" role="group" aria-label="Rating to train">
          {player.ratings.map((value, index) => {
            const label = labels[index]!;
            const pick = picks.find((p) => p.rating === label);
            const counts = countsAt(player.position, index);
            const classes = ["train-rating", counts ? "" : "off", chosen === index ? "chosen" : "", pick ? "done" : ""];
            return (
              <button
                key={label}
                type="button"
                className={classes.filter(Boolean).join(" ")}
                aria-pressed={chosen === index}
                title={counts ? label : `${label} · doesn't count at ${player.position}`}
                disabled={pick !== undefined || busy || left === 0}
                onClick={() => setChosen(chosen === index ? null : index)}
              >
                <span className="train-rating-label">{shorts[index]?.short}</span>
                {pick && (
                  <span className="train-rating-gain good">
                    <Icon name="check" size={12} />
                    {formatSigned(pick.gain)}
                  </span>
                )}
                <span className="num">{value}</span>
              </button>
            );
          })}
        </div>
        <ErrorText error={error} />
      </Section>
    </PlayerDetail>
  );
}

export function TrainingScreen(props: ShellScreenProps) {
  const { eyebrow, actions, version, roster } = props;
  const training = useKeptLoad(() => api.training<TrainingView>(), String(version));
  const [group, setGroup] = useState<Group>("hitters");

  const players = (roster?.players ?? []).filter((p) => p.class !== "IN");
  const groups = splitGroups(players);
  const shown = groups[group];
  const picks = picksByPlayer(training.data);
  const cols = columns(picks);
  const list = useListSelection(shown, cols, DEFAULT_SORT, (p) => p.id);
  const selected = list.selected;
  const left = picksLeft(training.data);
  const max = training.data?.max ?? 0;

  const detail = !roster ? (
    <DetailPanel>
      <Skeleton rows={6} />
    </DetailPanel>
  ) : selected ? (
    <TrainPanel key={selected.id} player={selected} props={props} picks={picks.get(selected.id) ?? []} left={left} max={max} />
  ) : (
    <DetailPanel>
      <Empty title="No players" />
    </DetailPanel>
  );

  return (
    <FrameBody detail={detail}>
      <Page className="train">
        <PageHeader eyebrow={eyebrow} title="Training">
          <GroupControl value={group} onChange={setGroup} counts={{ hitters: groups.hitters.length, pitchers: groups.pitchers.length }} />
          {actions}
        </PageHeader>
        <Meter label="Training picks" value={training.data?.used ?? 0} max={max} ticks />
        <ErrorText error={training.error} />
        {!roster ? (
          <Skeleton />
        ) : shown.length === 0 ? (
          <Empty title="No players" />
        ) : (
          <DataTable
            compact
            columns={cols}
            rows={shown}
            {...list.table}
          />
        )}
      </Page>
    </FrameBody>
  );
}
