-- Frozen when the recruit class is generated.
ALTER TABLE players ADD COLUMN national_rank INTEGER;
ALTER TABLE players ADD COLUMN position_rank INTEGER;
CREATE INDEX players_national_rank ON players (hs_class, national_rank);
