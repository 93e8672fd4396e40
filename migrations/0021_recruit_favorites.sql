-- Player ids are unique across classes, so no year is needed. Deliberately not STRICT.
CREATE TABLE recruit_favorites (
  recruit_id INTEGER PRIMARY KEY REFERENCES players(id)
);
