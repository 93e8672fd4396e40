ALTER TABLE coaches ADD COLUMN debut INTEGER;
ALTER TABLE coaches ADD COLUMN original INTEGER NOT NULL DEFAULT 0;
-- Everyone already on file counts from the current season on, as in a new save.
UPDATE coaches SET original = 1, debut = (SELECT year FROM game WHERE id = 1);
