-- The save's core: the game row, the league world, coaches, players and recruiting.

CREATE TABLE game (
  id INTEGER PRIMARY KEY CHECK (id = 1),
  name TEXT NOT NULL,
  seed INTEGER NOT NULL,
  created_at TEXT NOT NULL,
  year INTEGER NOT NULL,
  phase TEXT NOT NULL,
  user_program_id INTEGER REFERENCES programs(id),
  transfers_enabled INTEGER NOT NULL DEFAULT 0
) STRICT;

CREATE TABLE conferences (
  id INTEGER PRIMARY KEY,
  name TEXT NOT NULL,
  abbrev TEXT NOT NULL
) STRICT;

CREATE TABLE programs (
  id INTEGER PRIMARY KEY,
  conference_id INTEGER NOT NULL REFERENCES conferences(id),
  school TEXT NOT NULL,
  nickname TEXT NOT NULL,
  city TEXT NOT NULL,
  state TEXT NOT NULL,
  lat REAL NOT NULL,
  lon REAL NOT NULL,
  prestige INTEGER NOT NULL,
  roster_limit INTEGER NOT NULL
) STRICT;

CREATE TABLE coaches (
  id INTEGER PRIMARY KEY,
  program_id INTEGER REFERENCES programs(id),
  first_name TEXT NOT NULL,
  last_name TEXT NOT NULL,
  role TEXT NOT NULL CHECK (role IN ('head', 'assistant')),
  recruiting INTEGER NOT NULL
) STRICT;
CREATE INDEX coaches_program ON coaches (program_id);

CREATE TABLE players (
  id INTEGER PRIMARY KEY,
  program_id INTEGER REFERENCES programs(id),
  status TEXT NOT NULL CHECK (status IN ('recruit', 'rostered', 'departed', 'unsigned')),
  first_name TEXT NOT NULL,
  last_name TEXT NOT NULL,
  position TEXT NOT NULL,
  bats TEXT NOT NULL CHECK (bats IN ('L', 'R', 'S')),
  throws TEXT NOT NULL CHECK (throws IN ('L', 'R')),
  hs_class INTEGER NOT NULL,
  hometown TEXT NOT NULL,
  home_state TEXT NOT NULL,
  home_lat REAL NOT NULL,
  home_lon REAL NOT NULL
) STRICT;
CREATE INDEX players_program ON players (program_id, status);
CREATE INDEX players_class ON players (hs_class, status);

-- A recruit's interest is a computed baseline plus the gains stored here.
CREATE TABLE recruit_pitches (
  id INTEGER PRIMARY KEY,
  year INTEGER NOT NULL,
  week INTEGER NOT NULL CHECK (week BETWEEN 1 AND 4),
  recruit_id INTEGER NOT NULL REFERENCES players(id),
  program_id INTEGER NOT NULL REFERENCES programs(id),
  coach_id INTEGER NOT NULL REFERENCES coaches(id),
  gain INTEGER NOT NULL,
  busted INTEGER NOT NULL,
  UNIQUE (year, week, recruit_id, program_id)
) STRICT;
CREATE INDEX recruit_pitches_recruit ON recruit_pitches (recruit_id, program_id);

CREATE TABLE commitments (
  recruit_id INTEGER PRIMARY KEY REFERENCES players(id),
  program_id INTEGER NOT NULL REFERENCES programs(id),
  year INTEGER NOT NULL,
  wave INTEGER NOT NULL
) STRICT;
CREATE INDEX commitments_year ON commitments (year, program_id);
