-- School colours as "#rrggbb"; older saves get theirs filled when opened.
ALTER TABLE programs ADD COLUMN primary_color TEXT;
ALTER TABLE programs ADD COLUMN secondary_color TEXT;
