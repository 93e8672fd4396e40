-- NULL until the program's next books open.
ALTER TABLE programs ADD COLUMN university_grant INTEGER;
