-- Only the user's players and only the latest offseason.
CREATE TABLE growth_factors (
  player_id INTEGER PRIMARY KEY REFERENCES players(id),
  year INTEGER NOT NULL,
  staff INTEGER NOT NULL,
  budget INTEGER NOT NULL,
  facility INTEGER NOT NULL,
  share REAL NOT NULL,
  roll REAL NOT NULL,
  ceiling REAL NOT NULL
) STRICT;
