// The screens that plug into the frame. Each screen's own folder adds its
// entry here; until it does, the frame leaves its way in out (no navigation
// entry, no button), so nothing leads to an empty page.
import type { ScreenTable } from "./screenTable";
// New game, program choice, phase actions and preseason swaps.
import { ChooseProgram } from "../../choose/ChooseProgram";
import { GameDayScreen } from "../../gameday/GameDayScreen";
import { phaseActions, phaseAdvance } from "../../season/phaseActions";
import { ScheduleSwaps } from "../../season/ScheduleSwaps";
import { GamePreviewProvider, HomeView, PostseasonView, ScheduleScreen, ScoreboardView } from "../../season/seasonScreens";
import { LeagueSetup } from "../../setup/LeagueSetup";
// The lineup card.
import { LineupScreen } from "../../lineup/LineupScreen";
// The offseason: development, preseason training and positions, roster turnover.
import { DevelopmentScreen } from "../../offseason/DevelopmentScreen";
import { PositionsScreen } from "../../offseason/PositionsScreen";
import { TrainingScreen } from "../../offseason/TrainingScreen";
import { CutPlayersScreen, DepartingPlayersScreen } from "../../offseason/TurnoverScreen";
// The program's money: Budget in its phase, Finances outside it.
import { BudgetScreen, FinancesScreen } from "../../budget/BudgetScreen";
// Recruiting and the class rankings.
import { ClassRankings } from "../../recruiting/ClassRankings";
import { RecruitingScreen } from "../../recruiting/RecruitingScreen";
// Statistics, awards and the player profile.
import { AwardsScreen } from "../../awards/AwardsScreen";
import { PlayerProfileDialog } from "../../profile/PlayerProfileDialog";
import { StatsScreen } from "../../stats/StatsScreen";
// Standings, rankings and the preseason's season preview.
import { SeasonPreviewView } from "../../preview/previewHome";
import { RankingsScreen } from "../../standings/RankingsScreen";
import { StandingsScreen } from "../../standings/StandingsScreen";
// The coaching career: the season's evaluation and the coach profile.
import { CareerScreen } from "../../career/CareerScreen";
import { CoachProfileProvider } from "../../career/CoachProfile";
import { EvaluationScreen } from "../../career/EvaluationScreen";
// The conference page and the season's promotion and relegation.
import { ConferencePage } from "../../conference/ConferencePage";
import { PromotionScreen } from "../../promotion/PromotionScreen";
// The season reviews of Season Review.
import { NationalReview } from "../../history/review/NationalReview";
import { TeamReview } from "../../history/review/TeamReview";
// The week report the season opens after each simulated week.
import { SeasonWeekReport } from "../../season/weekReport/SeasonWeekReport";
// The league's history and records.
import { HistoryScreen } from "../../history/HistoryScreen";
import { LeaderboardsScreen } from "../../history/records/LeaderboardsScreen";
// The Program page and the Conference Summary of Season Review.
import { MyProgramScreen, ProgramScreen } from "../../program/ProgramPage";
import { RosterScreen } from "../../program/RosterScreen";
import { ConferenceSummaryScreen } from "../../program/summary/ConferenceSummaryScreen";

export const screens: ScreenTable = {
  leagueSetup: LeagueSetup,
  programChoice: ChooseProgram,
  scheduleSwaps: ScheduleSwaps,
  phaseActions,
  phaseAdvance,
  views: {
    game: GameDayScreen,
    home: HomeView,
    standings: StandingsScreen,
    rankings: RankingsScreen,
    schedule: ScheduleScreen,
    scoreboard: ScoreboardView,
    postseason: PostseasonView,
    lineup: LineupScreen,
    training: TrainingScreen,
    positions: PositionsScreen,
    cuts: CutPlayersScreen,
    finances: FinancesScreen,
    "class-rankings": ClassRankings,
    stats: StatsScreen,
    awards: AwardsScreen,
    evaluation: EvaluationScreen,
    career: CareerScreen,
    conference: ConferencePage,
    promotion: PromotionScreen,
    national: NationalReview,
    history: HistoryScreen,
    program: ProgramScreen,
    "my-program": MyProgramScreen,
    roster: RosterScreen,
    "conference-summary": ConferenceSummaryScreen,
    leaderboards: LeaderboardsScreen,
  },
  phases: {
    preseason: SeasonPreviewView,
    development: DevelopmentScreen,
    roster_attrition: DepartingPlayersScreen,
    program_investment: BudgetScreen,
    recruiting: RecruitingScreen,
    class_rankings: ClassRankings,
    postseason_wrap: TeamReview,
  },
  weekReport: SeasonWeekReport,
  profileDialog: PlayerProfileDialog,
  providers: [GamePreviewProvider, CoachProfileProvider],
};
