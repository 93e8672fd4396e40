-- The depth chart replaces the program-wide midweek setting.
CREATE TABLE depth_charts (
  program_id INTEGER NOT NULL REFERENCES programs(id),
  position TEXT NOT NULL CHECK (position IN ('C', '1B', '2B', 'SS', '3B', 'LF', 'CF', 'RF', 'DH')),
  player_id INTEGER REFERENCES players(id),
  rest_below INTEGER NOT NULL CHECK (rest_below BETWEEN 0 AND 100),
  PRIMARY KEY (program_id, position)
) STRICT, WITHOUT ROWID;

ALTER TABLE programs DROP COLUMN midweek;
