-- Frozen with each coach's program at season close, before the carousel moves anyone.
CREATE TABLE coach_awards (
  year INTEGER NOT NULL,
  conference_id INTEGER REFERENCES conferences(id),
  rank INTEGER NOT NULL,
  coach_id INTEGER NOT NULL REFERENCES coaches(id),
  program_id INTEGER NOT NULL REFERENCES programs(id)
) STRICT;
-- One coach per rank per year, for the nation (NULL conference) and for each conference.
CREATE UNIQUE INDEX coach_awards_scope_rank ON coach_awards (year, COALESCE(conference_id, -1), rank);
