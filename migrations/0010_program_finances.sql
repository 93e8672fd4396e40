ALTER TABLE programs ADD COLUMN reserves INTEGER NOT NULL DEFAULT 0;
ALTER TABLE programs ADD COLUMN persona TEXT NOT NULL DEFAULT 'frugal';
ALTER TABLE coaches ADD COLUMN salary INTEGER NOT NULL DEFAULT 0;

CREATE TABLE facilities (
  program_id INTEGER NOT NULL REFERENCES programs(id),
  kind TEXT NOT NULL,
  level INTEGER NOT NULL,
  PRIMARY KEY (program_id, kind)
) STRICT, WITHOUT ROWID;

CREATE TABLE projects (
  id INTEGER PRIMARY KEY,
  program_id INTEGER NOT NULL REFERENCES programs(id),
  kind TEXT NOT NULL,
  to_level INTEGER NOT NULL,
  cost INTEGER NOT NULL,
  started_year INTEGER NOT NULL,
  ready_year INTEGER NOT NULL,
  done INTEGER NOT NULL DEFAULT 0
) STRICT;
CREATE INDEX projects_program ON projects (program_id);

-- Booster money held for a facility until a project on it starts.
CREATE TABLE restricted_funds (
  program_id INTEGER NOT NULL REFERENCES programs(id),
  kind TEXT NOT NULL,
  amount INTEGER NOT NULL,
  PRIMARY KEY (program_id, kind)
) STRICT, WITHOUT ROWID;

CREATE TABLE boosters (
  id INTEGER PRIMARY KEY,
  program_id INTEGER REFERENCES programs(id),
  first_name TEXT NOT NULL,
  last_name TEXT NOT NULL,
  background TEXT NOT NULL,
  capacity INTEGER NOT NULL,
  enthusiasm INTEGER NOT NULL,
  wish TEXT NOT NULL,
  joined_year INTEGER NOT NULL,
  last_gift INTEGER NOT NULL DEFAULT 0
) STRICT;
CREATE INDEX boosters_program ON boosters (program_id);

CREATE TABLE budgets (
  program_id INTEGER NOT NULL REFERENCES programs(id),
  year INTEGER NOT NULL,
  conference INTEGER NOT NULL,
  tickets INTEGER NOT NULL,
  postseason INTEGER NOT NULL,
  boosters INTEGER NOT NULL,
  donors INTEGER NOT NULL,
  camps INTEGER NOT NULL,
  university INTEGER NOT NULL,
  salaries INTEGER NOT NULL,
  scholarships INTEGER NOT NULL,
  upkeep INTEGER NOT NULL,
  travel INTEGER NOT NULL,
  restricted INTEGER NOT NULL,
  development INTEGER NOT NULL DEFAULT 0,
  recruiting INTEGER NOT NULL DEFAULT 0,
  projects INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (program_id, year)
) STRICT, WITHOUT ROWID;
