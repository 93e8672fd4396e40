ALTER TABLE games ADD COLUMN managed INTEGER NOT NULL DEFAULT 0;

-- The user's game in progress, replayed from these columns and the save's seed.
CREATE TABLE live_games (
  game_id INTEGER PRIMARY KEY REFERENCES games(id),
  user_side INTEGER NOT NULL CHECK (user_side IN (0, 1)),
  sides TEXT NOT NULL,
  actions TEXT NOT NULL
) STRICT;
