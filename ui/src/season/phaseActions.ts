// The buttons that move the calendar, chosen from the game state, the open
// view and what the screens report (picks left, unsaved budget, ...).
import { api, type GameState } from "../frame/api";
import { gameDayOf } from "../frame/shell/phases";
import type { PhaseAction, PhaseActionInput, PreseasonDone, ViewKey } from "../frame/shell/types";
import { weekMenu } from "./weekMenu";

export const preseasonSteps: ReadonlyArray<{ key: keyof PreseasonDone & ViewKey; label: string }> = [
  { key: "positions", label: "Positions" },
  { key: "training", label: "Training" },
  { key: "lineup", label: "Lineup & Staff" },
  { key: "schedule", label: "Schedule" },
];

/** The count and its word, in the singular for one. */
export function counted(n: number, one: string, many: string): string {
  return `${n} ${n === 1 ? one : many}`;
}

const advance = () => api.advance<GameState>();
const sim = (scope: Parameters<typeof api.sim>[0]) => () => api.sim<GameState>(scope);

function advanceButton(label: string, extra: Partial<PhaseAction> = {}): PhaseAction {
  return { label, run: advance, primary: true, icon: "next", ...extra };
}

function goButton(label: string, go: ViewKey): PhaseAction {
  return { label, go, primary: true, icon: "next" };
}

const playNextGame: PhaseAction = {
  label: "Play Next Game",
  run: () => api.playNextGame<GameState>(),
  icon: "lineup",
  sim: true,
  title: "Sim to your next game and manage it",
  opens: "game",
};

function preseason(input: PhaseActionInput): PhaseAction[] {
  const undone: string[] = [];
  if (input.picksLeft > 0) undone.push(`${counted(input.picksLeft, "Pick", "Picks")} Unused`);
  if (!input.lineupSet && !input.done.lineup) undone.push("Staff Lineup");
  const startSeason = (primary: boolean): PhaseAction => ({
    label: "Start Season",
    run: advance,
    ...(primary ? { primary: true, icon: "next" as const } : {}),
    ...(undone.length > 0 ? { confirm: `Start With ${undone.join(", ")}` } : {}),
  });
  if (input.view === "schedule") return [startSeason(true)];

  const at = preseasonSteps.findIndex((s) => s.key === input.view);
  let next;
  if (input.view === "phase") next = preseasonSteps[0]!;
  else if (at >= 0) next = preseasonSteps[at + 1] ?? preseasonSteps[preseasonSteps.length - 1]!;
  else next = preseasonSteps.find((s) => !input.done[s.key]) ?? preseasonSteps[preseasonSteps.length - 1]!;
  return [startSeason(false), goButton(next.label, next.key)];
}

function postseason(game: GameState): PhaseAction[] {
  if (game.can_advance === true) return [advanceButton("Season Review")];
  const day = { value: "day", label: "Sim Day", run: sim("day") };
  const round = { value: "round", label: "Sim this Round", run: sim("round") };
  const end = { value: "end", label: "Sim to End of Postseason", run: sim("phase") };
  if (game.standing === "alive") {
    return [
      { label: "Sim Day", run: day.run, icon: "play", sim: true, menu: [round, end] },
      { ...playNextGame, primary: true },
    ];
  }
  return [
    {
      label: "Sim this Round",
      run: round.run,
      primary: true,
      icon: "forward",
      sim: true,
      title: "Finish the current round across all brackets",
      menu: [day, end],
    },
  ];
}

const reviewSteps: Partial<Record<ViewKey, (promotion: boolean) => PhaseAction>> = {
  phase: () => goButton("National Review", "national"),
  national: () => goButton("Conference Summary", "conference-summary"),
  "conference-summary": (promotion) =>
    promotion ? goButton("Promotion & Relegation", "promotion") : goButton("Awards", "awards"),
  promotion: () => goButton("Awards", "awards"),
  awards: () => goButton("Evaluation", "evaluation"),
};

function seasonReview(input: PhaseActionInput): PhaseAction[] {
  const { game, view } = input;
  const step = reviewSteps[view];
  if (step) return [step(Number(game.promotion) > 0)];
  if (game.can_advance === true) {
    const points = input.coachPoints;
    return [
      advanceButton(
        "Continue to Budget",
        points > 0
          ? {
              confirm: `Continue With ${counted(points, "Point", "Points")} Unplaced`,
              title: "Your coach has rating points to place",
            }
          : {},
      ),
    ];
  }
  if (view === "evaluation") return [{ label: "Take a Job to Continue", primary: true, icon: "next", disabled: true }];
  return [goButton("Choose Your Next Job", "evaluation")];
}

function recruiting(input: PhaseActionInput): PhaseAction[] {
  const { game, leftovers } = input;
  if (game.can_advance === true) return [advanceButton("Continue to Class Rankings")];
  if (game.recruiting_week === 5) {
    return [
      {
        label: "Auto-Sign Rest",
        run: () => api.finishSigning<GameState>(),
        primary: true,
        icon: "next",
        confirm: "Staff Signs the Rest",
        title: "Your staff makes every remaining signing",
      },
    ];
  }
  const items: string[] = [];
  if (leftovers.pitches > 0) items.push(counted(leftovers.pitches, "Pitch", "Pitches"));
  if (leftovers.scouts > 0) items.push(counted(leftovers.scouts, "Scout", "Scouts"));
  return [
    {
      label: `End Week ${game.recruiting_week}`,
      run: () => api.endRecruitingWeek<GameState>(),
      primary: true,
      icon: "next",
      ...(items.length > 0
        ? { confirm: `End With ${items.join(" and ")} Unused`, title: "You haven't used every action this week" }
        : {}),
    },
  ];
}

export function phaseActions(input: PhaseActionInput): PhaseAction[] {
  const { game, view } = input;
  const gameDay = gameDayOf(game);
  if (gameDay) return [{ label: gameDay.started ? "Resume Game" : "Game Day", go: "game", primary: true, icon: "play" }];

  const report = input.weekReport ? [input.weekReport] : [];
  switch (game.phase) {
    case "preseason":
      return preseason(input);
    case "regular_season": {
      if (game.can_advance === true) return [...report, advanceButton("Start Postseason")];
      const week = game.week ?? 1;
      return [
        ...report,
        playNextGame,
        {
          label: `Sim Week ${week}`,
          run: sim("week"),
          primary: true,
          icon: "play",
          sim: true,
          menu: weekMenu(week, input.schedule),
        },
      ];
    }
    case "postseason":
      return postseason(game);
    case "postseason_wrap":
      return seasonReview(input);
    case "program_investment":
      return [
        advanceButton(
          "Continue to Roster Turnover",
          input.budgetDirty
            ? { confirm: "Drop Unset Budget and Continue", title: "The sliders hold an amount you haven't set" }
            : {},
        ),
      ];
    case "roster_attrition": {
      const start = advanceButton("Start Recruiting");
      return view === "cuts" ? [start] : [{ ...goButton("Continue to Cut Players", "cuts"), instead: start }];
    }
    case "recruiting":
      return recruiting(input);
    case "class_rankings":
      return [advanceButton("Continue to Development")];
    case "development":
      return [advanceButton(`Start ${game.year + 1} Preseason`)];
  }
}
