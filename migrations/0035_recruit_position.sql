-- Frozen with the class rank so that it survives a later position change.
ALTER TABLE players ADD COLUMN recruit_position TEXT;
UPDATE players SET recruit_position = position WHERE position_rank IS NOT NULL;
