// The rules behind each stage and bracket, shown in a small help pop-up.
import type { Rules } from "../../frame/api";
import { InfoTip } from "../../controls/InfoTip";
import { renameTerms as n } from "../../format/naming";
import { postseasonRounds } from "../postseason";
import { isPod, type Bracket } from "./brackets";

export interface Help {
  title: string;
  format: string[];
  stakes: string[];
}

type HelpRules = Pick<Rules, "field" | "automatic_bids" | "conference_tournaments">;

const DOUBLE_ELIM_LINES = ["Final: unbeaten team needs 1 win; opponent needs 2.", '"If Nec.": extra final if the unbeaten team loses.'];

function bidsLine(r: HelpRules): string {
  return r.automatic_bids
    ? "Automatic bids for conference champions; highest RPI if spots run out."
    : "No automatic bids; national field chosen by RPI.";
}

const hasSupers = (r: HelpRules) => postseasonRounds(r.field).includes("super");

export type TabKey = "field" | "conference" | "regional" | "super" | "cws" | "final";

export function tabHelp(tab: TabKey, r: HelpRules): Help {
  switch (tab) {
    case "field": {
      const names = postseasonRounds(r.field).map((round) => (round === "regional" ? "Regionals" : round === "super" ? "Supers" : n("CWS")));
      return {
        title: `Field of ${r.field}`,
        format: [`${r.field} teams: ${[...names, "Finals"].join(" → ")}.`, "Losses reset each round; no ten-run rule."],
        stakes: [
          "Bracket winners advance; Finals winner is national champion.",
          bidsLine(r),
          r.automatic_bids ? "Remaining spots go by RPI (results and schedule strength)." : "RPI ranks results and schedule strength.",
        ],
      };
    }
    case "conference": {
      const format =
        r.conference_tournaments === "none"
          ? ["No conference tournament."]
          : r.conference_tournaments === "four_team"
            ? ["Top 4 teams in one double-elimination bracket.", "Two losses and you're out."]
            : [
                "10+ teams: top 8 split into two 4-team pods.",
                "Smaller conferences: top 4 in one bracket.",
                "Double elimination: 2 losses and you're out.",
                "Pod winners play a 1-game championship.",
              ];
      return {
        title: "Conference tournaments",
        format,
        stakes: [
          r.conference_tournaments === "none" ? "Regular-season winner is conference champion." : "Tournament winner is conference champion.",
          bidsLine(r),
        ],
      };
    }
    case "regional":
      return {
        title: "Regionals",
        format: [`${r.field / 4} four-team brackets; 2 losses and you're out.`, ...DOUBLE_ELIM_LINES],
        stakes: [n(`Winners advance to ${hasSupers(r) ? "Super Regionals" : "the College World Series"}.`), "Losses reset in the next round."],
      };
    case "super":
      return {
        title: "Super Regionals",
        format: ["8 best-of-three series.", "First to 2 wins; Game 3 only if tied 1–1."],
        stakes: [n("Winners advance to the College World Series."), n("Losses reset for the CWS.")],
      };
    case "cws":
      return {
        title: n("College World Series (CWS)"),
        format: ["Two 4-team brackets at a neutral site; 2 losses and you're out.", ...DOUBLE_ELIM_LINES],
        stakes: [n("Bracket winners meet in the best-of-three National Finals."), "Losses reset for the Finals."],
      };
    case "final":
      return {
        title: n("National Finals"),
        format: ["Best of 3; first to 2 wins.", "Game 3 only if tied 1–1.", "Earlier-round losses reset."],
        stakes: ["Series winner is national champion."],
      };
  }
}

export function bracketHelp(b: Bracket, all: readonly Bracket[], r: HelpRules): Help {
  const format =
    b.format === "double_elim"
      ? ["4 teams; double elimination. Two losses and you're out.", ...DOUBLE_ELIM_LINES]
      : b.format === "series"
        ? ["Best of 3; first to 2 wins.", "Game 3 only if tied 1–1."]
        : ["1 game; winner takes all.", "Pod losses reset for this game."];
  if (b.stage === "final") format.push("Earlier-round losses reset.");
  let stakes: string[];
  switch (b.stage) {
    case "conference":
      stakes = isPod(b, all)
        ? ["Winner faces the other pod winner in a 1-game championship.", "A pod win alone does not win the conference title."]
        : ["Winner is conference champion.", bidsLine(r)];
      break;
    case "regional":
      stakes = [n(`Winner advances to ${hasSupers(r) ? "a Super Regional" : "the College World Series"}.`), "Losses reset in the next round."];
      break;
    case "super":
      stakes = [n("Winner advances to the College World Series."), n("Losses reset for the CWS.")];
      break;
    case "cws":
      stakes = [n("Winner advances to the best-of-three National Finals."), "Losses reset for the Finals."];
      break;
    default:
      stakes = ["Series winner is national champion."];
  }
  return { title: b.name, format, stakes };
}

export function RulesHelp({ help }: { help: Help }) {
  return (
    <InfoTip label={`${help.title} rules`} title={help.title}>
      <div className="postseason-rules-section">
        <span className="postseason-rules-heading eyebrow">Format</span>
        <ul>
          {help.format.map((line) => (
            <li key={line}>{line}</li>
          ))}
        </ul>
      </div>
      <div className="postseason-rules-section">
        <span className="postseason-rules-heading eyebrow">Stakes</span>
        <ul>
          {help.stakes.map((line) => (
            <li key={line}>{line}</li>
          ))}
        </ul>
      </div>
    </InfoTip>
  );
}
