-- Postseason brackets, every game of a season, and the box lines of each game.

CREATE TABLE brackets (
  id INTEGER PRIMARY KEY,
  year INTEGER NOT NULL,
  stage TEXT NOT NULL CHECK (stage IN ('conference', 'regional', 'super', 'cws', 'final')),
  number INTEGER NOT NULL,
  format TEXT NOT NULL CHECK (format IN ('double_elim', 'series', 'single')),
  first_day INTEGER NOT NULL,
  champion_id INTEGER REFERENCES programs(id)
) STRICT;
CREATE INDEX brackets_year ON brackets (year, stage);

CREATE TABLE bracket_teams (
  bracket_id INTEGER NOT NULL REFERENCES brackets(id),
  seed INTEGER NOT NULL,
  program_id INTEGER NOT NULL REFERENCES programs(id),
  PRIMARY KEY (bracket_id, seed)
) STRICT, WITHOUT ROWID;

-- Scores stay NULL until the game is played.
CREATE TABLE games (
  id INTEGER PRIMARY KEY,
  year INTEGER NOT NULL,
  day INTEGER NOT NULL,
  stage TEXT NOT NULL CHECK (stage IN ('regular', 'conference', 'regional', 'super', 'cws', 'final')),
  bracket_id INTEGER REFERENCES brackets(id),
  slot INTEGER NOT NULL DEFAULT 0,
  conference INTEGER NOT NULL DEFAULT 0,
  home_id INTEGER NOT NULL REFERENCES programs(id),
  away_id INTEGER NOT NULL REFERENCES programs(id),
  home_runs INTEGER,
  away_runs INTEGER,
  home_hits INTEGER,
  away_hits INTEGER,
  home_errors INTEGER,
  away_errors INTEGER,
  linescore TEXT,
  plays TEXT
) STRICT;
CREATE INDEX games_day ON games (year, day);
CREATE INDEX games_home ON games (home_id, year);
CREATE INDEX games_away ON games (away_id, year);
CREATE INDEX games_bracket ON games (bracket_id);

CREATE TABLE batting_lines (
  game_id INTEGER NOT NULL REFERENCES games(id),
  player_id INTEGER NOT NULL REFERENCES players(id),
  program_id INTEGER NOT NULL REFERENCES programs(id),
  slot INTEGER NOT NULL,
  position TEXT NOT NULL,
  pa INTEGER NOT NULL,
  ab INTEGER NOT NULL,
  r INTEGER NOT NULL,
  h INTEGER NOT NULL,
  doubles INTEGER NOT NULL,
  triples INTEGER NOT NULL,
  hr INTEGER NOT NULL,
  rbi INTEGER NOT NULL,
  bb INTEGER NOT NULL,
  so INTEGER NOT NULL,
  hbp INTEGER NOT NULL,
  sb INTEGER NOT NULL,
  cs INTEGER NOT NULL,
  sf INTEGER NOT NULL,
  PRIMARY KEY (game_id, player_id)
) STRICT, WITHOUT ROWID;
CREATE INDEX batting_lines_player ON batting_lines (player_id);

CREATE TABLE pitching_lines (
  game_id INTEGER NOT NULL REFERENCES games(id),
  player_id INTEGER NOT NULL REFERENCES players(id),
  program_id INTEGER NOT NULL REFERENCES programs(id),
  seq INTEGER NOT NULL,
  outs INTEGER NOT NULL,
  bf INTEGER NOT NULL,
  pitches INTEGER NOT NULL,
  h INTEGER NOT NULL,
  r INTEGER NOT NULL,
  er INTEGER NOT NULL,
  bb INTEGER NOT NULL,
  so INTEGER NOT NULL,
  hbp INTEGER NOT NULL,
  hr INTEGER NOT NULL,
  decision TEXT CHECK (decision IN ('W', 'L', 'S')),
  PRIMARY KEY (game_id, player_id)
) STRICT, WITHOUT ROWID;
CREATE INDEX pitching_lines_player ON pitching_lines (player_id);
