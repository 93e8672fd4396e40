ALTER TABLE game ADD COLUMN recruiting_week INTEGER NOT NULL DEFAULT 0;
ALTER TABLE game ADD COLUMN signing_wave INTEGER NOT NULL DEFAULT 0;
ALTER TABLE players ADD COLUMN stars INTEGER;

CREATE TABLE seasons (
  program_id INTEGER NOT NULL REFERENCES programs(id),
  year INTEGER NOT NULL,
  w INTEGER NOT NULL,
  l INTEGER NOT NULL,
  conf_w INTEGER NOT NULL,
  conf_l INTEGER NOT NULL,
  conf_rank INTEGER NOT NULL,
  rpi_rank INTEGER,
  finish TEXT NOT NULL,
  prestige_before INTEGER NOT NULL,
  prestige_after INTEGER NOT NULL,
  PRIMARY KEY (program_id, year)
) STRICT, WITHOUT ROWID;
CREATE INDEX seasons_year ON seasons (year);

CREATE TABLE development (
  player_id INTEGER NOT NULL REFERENCES players(id),
  year INTEGER NOT NULL,
  ovr_before INTEGER NOT NULL,
  ovr_after INTEGER NOT NULL,
  PRIMARY KEY (player_id, year)
) STRICT, WITHOUT ROWID;
