-- Rank 1 is the winner.
CREATE TABLE award_finalists (
  year INTEGER NOT NULL,
  kind TEXT NOT NULL,
  conference_id INTEGER REFERENCES conferences(id),
  rank INTEGER NOT NULL,
  player_id INTEGER NOT NULL REFERENCES players(id),
  program_id INTEGER NOT NULL REFERENCES programs(id)
) STRICT;
CREATE INDEX award_finalists_year ON award_finalists (year);
