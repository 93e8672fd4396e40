-- NULL reads as the naming that belongs to the save's universe.
ALTER TABLE game ADD COLUMN naming TEXT;
