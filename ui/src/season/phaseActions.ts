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

function startSeason(input: PhaseActionInput, primary: boolean): PhaseAction {
  const undone: string[] = [];
  if (input.picksLeft > 0) undone.push(`${counted(input.picksLeft, "Pick", "Picks")} Unused`);
  // The staff's lineup is only worth a warning where the player could have set one.
  if (input.has("lineup") && !input.lineupSet && !input.done.lineup) undone.push("Staff Lineup");
  return {
    label: "Start Season",
    run: advance,
    ...(primary ? { primary: true, icon: "next" as const } : {}),
    ...(undone.length > 0 ? { confirm: `Start With ${undone.join(", ")}` } : {}),
  };
}

function continueToBudget(input: PhaseActionInput): PhaseAction {
  const points = input.coachPoints;
  return advanceButton(
    "Continue to Budget",
    points > 0
      ? {
          confirm: `Continue With ${counted(points, "Point", "Points")} Unplaced`,
          title: "Your coach has rating points to place",
        }
      : {},
  );
}

function continueToRosterTurnover(input: PhaseActionInput): PhaseAction {
  return advanceButton(
    "Continue to Roster Turnover",
    input.budgetDirty
      ? { confirm: "Drop Unset Budget and Continue", title: "The sliders hold an amount you haven't set" }
      : {},
  );
}

/**
 * The button that advances the phase, with its confirmation, when the phase can advance
 * from here; null while it cannot (games left, a job to take, signing to finish).
 */
export function phaseAdvance(input: PhaseActionInput): PhaseAction | null {
  const { game } = input;
  if (gameDayOf(game)) return null;
  const ready = game.can_advance === true;
  switch (game.phase) {
    case "preseason":
      return startSeason(input, true);
    case "regular_season":
      return ready ? advanceButton("Start Postseason") : null;
    case "postseason":
      return ready ? advanceButton("Season Review") : null;
    case "postseason_wrap":
      return ready ? continueToBudget(input) : null;
    case "program_investment":
      return continueToRosterTurnover(input);
    case "roster_attrition":
      return advanceButton("Start Recruiting");
    case "recruiting":
      return ready ? advanceButton("Continue to Class Rankings") : null;
    case "class_rankings":
      return advanceButton("Continue to Development");
    case "development":
      return advanceButton(`Start ${game.year + 1} Preseason`);
  }
}

function preseason(input: PhaseActionInput): PhaseAction[] {
  if (input.view === "schedule") return [startSeason(input, true)];

  const at = preseasonSteps.findIndex((s) => s.key === input.view);
  let next;
  if (input.view === "phase") next = preseasonSteps[0]!;
  else if (at >= 0) next = preseasonSteps[at + 1] ?? preseasonSteps[preseasonSteps.length - 1]!;
  else next = preseasonSteps.find((s) => !input.done[s.key]) ?? preseasonSteps[preseasonSteps.length - 1]!;
  return [startSeason(input, false), goButton(next.label, next.key)];
}

function postseason(input: PhaseActionInput): PhaseAction[] {
  const { game } = input;
  const ready = phaseAdvance(input);
  if (ready) return [ready];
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
  if (game.can_advance === true) return [continueToBudget(input)];
  if (view === "evaluation") return [{ label: "Take a Job to Continue", primary: true, icon: "next", disabled: true }];
  return [goButton("Choose Your Next Job", "evaluation")];
}

function recruiting(input: PhaseActionInput): PhaseAction[] {
  const { game, leftovers } = input;
  const ready = phaseAdvance(input);
  if (ready) return [ready];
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
      const ready = phaseAdvance(input);
      if (ready) return [...report, ready];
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
      return postseason(input);
    case "postseason_wrap":
      return seasonReview(input);
    case "program_investment":
      return [continueToRosterTurnover(input)];
    case "roster_attrition":
      return view === "cuts" ? [phaseAdvance(input)!] : [goButton("Continue to Cut Players", "cuts")];
    case "recruiting":
      return recruiting(input);
    case "class_rankings":
    case "development":
      return [phaseAdvance(input)!];
  }
}
