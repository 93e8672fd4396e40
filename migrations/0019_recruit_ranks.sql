-- Frozen when the recruit class is generated.
ALTER TABLE players ADD COLUMN national_rank INTEGER;
ALTER TABLE players ADD COLUMN position_rank INTEGER;
