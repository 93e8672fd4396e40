-- Saves from before universes were all made from the real 2027 alignment.
ALTER TABLE game ADD COLUMN universe TEXT;
UPDATE game SET universe = 'Real World 2027';
ALTER TABLE game ADD COLUMN rules TEXT;

-- No program could change conference until now, so current membership is each season's.
ALTER TABLE seasons ADD COLUMN conference_id INTEGER REFERENCES conferences(id);
UPDATE seasons
   SET conference_id = (SELECT p.conference_id FROM programs p WHERE p.id = seasons.program_id);
