-- What happened to each booster at the last season close.
ALTER TABLE boosters ADD COLUMN left_program INTEGER REFERENCES programs(id);
ALTER TABLE boosters ADD COLUMN left_year INTEGER;
ALTER TABLE boosters ADD COLUMN prior_enthusiasm INTEGER;
ALTER TABLE boosters ADD COLUMN prior_gift INTEGER;
ALTER TABLE boosters ADD COLUMN met_wish TEXT;
ALTER TABLE boosters ADD COLUMN met_year INTEGER;
