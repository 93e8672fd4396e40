// A small league for the setup tests: conferences of 4, 4 and 5 programs.
import { builtInNaming } from "../format/naming";
import type { Program, Universe, UniverseSummary } from "./universe";

function program(conference: string, school: string, prestige: number): Program {
  return {
    conference,
    school,
    nickname: `${school} Owls`,
    city: `${school} City`,
    state: "OH",
    lat: 40,
    lon: -83,
    prestige,
    primary: "#1F3A68",
    secondary: "#F2EFE6",
  };
}

export function testUniverse(name = "Test League"): Universe {
  return {
    name,
    naming: { ...builtInNaming, series: "Grand Series", series_short: "GS" },
    conferences: [
      { abbrev: "EAST", name: "East Conference" },
      { abbrev: "WEST", name: "West Conference" },
      { abbrev: "MID", name: "Middle Conference" },
    ],
    programs: [
      program("EAST", "Avon", 80),
      program("EAST", "Bexley", 60),
      program("EAST", "Canton", 50),
      program("EAST", "Dover", 40),
      program("WEST", "Eaton", 70),
      program("WEST", "Findlay", 55),
      program("WEST", "Galion", 45),
      program("WEST", "Hudson", 35),
      program("MID", "Ironton", 65),
      program("MID", "Jackson", 52),
      program("MID", "Kent", 30),
      program("MID", "Lima", 20),
      program("MID", "Marion", 10),
    ],
  };
}

export const testList: UniverseSummary[] = [
  { id: "builtin", name: "Fictional D1", builtin: true, programs: 310, conferences: 31, error: null },
  { id: "builtin-fifty", name: "The Fifty", builtin: true, programs: 50, conferences: 4, error: null },
  { id: "test-league", name: "Test League", builtin: false, programs: 13, conferences: 3, error: null },
  {
    id: "broken",
    name: "Broken",
    builtin: false,
    programs: 0,
    conferences: 0,
    error: "programs.csv, line 3: missing city",
  },
];
