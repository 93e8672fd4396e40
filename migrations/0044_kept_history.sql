-- Forms of the closed seasons' history kept in the save between sessions (the leader
-- boards' packed lines), written at a clean close and read back at the next opening in
-- place of every stored season. A cache, never the only copy: the triggers below empty it
-- in the same transaction as any write to what the forms are read from, so a row that is
-- there is never stale. `format` is the layout's version, `schema` the save's user_version
-- when the row was written; a row of another format or schema is not read.
CREATE TABLE kept_history (
  name TEXT PRIMARY KEY,
  format INTEGER NOT NULL,
  schema INTEGER NOT NULL,
  data BLOB NOT NULL
) STRICT;

CREATE TRIGGER kept_history_player_seasons_insert AFTER INSERT ON player_seasons
BEGIN DELETE FROM kept_history; END;
CREATE TRIGGER kept_history_player_seasons_update AFTER UPDATE ON player_seasons
BEGIN DELETE FROM kept_history; END;
CREATE TRIGGER kept_history_player_seasons_delete AFTER DELETE ON player_seasons
BEGIN DELETE FROM kept_history; END;

CREATE TRIGGER kept_history_player_fielding_insert AFTER INSERT ON player_fielding
BEGIN DELETE FROM kept_history; END;
CREATE TRIGGER kept_history_player_fielding_update AFTER UPDATE ON player_fielding
BEGIN DELETE FROM kept_history; END;
CREATE TRIGGER kept_history_player_fielding_delete AFTER DELETE ON player_fielding
BEGIN DELETE FROM kept_history; END;

CREATE TRIGGER kept_history_seasons_insert AFTER INSERT ON seasons
BEGIN DELETE FROM kept_history; END;
CREATE TRIGGER kept_history_seasons_update AFTER UPDATE ON seasons
BEGIN DELETE FROM kept_history; END;
CREATE TRIGGER kept_history_seasons_delete AFTER DELETE ON seasons
BEGIN DELETE FROM kept_history; END;

CREATE TRIGGER kept_history_awards_insert AFTER INSERT ON awards
BEGIN DELETE FROM kept_history; END;
CREATE TRIGGER kept_history_awards_update AFTER UPDATE ON awards
BEGIN DELETE FROM kept_history; END;
CREATE TRIGGER kept_history_awards_delete AFTER DELETE ON awards
BEGIN DELETE FROM kept_history; END;

CREATE TRIGGER kept_history_league_years_insert AFTER INSERT ON league_years
BEGIN DELETE FROM kept_history; END;
CREATE TRIGGER kept_history_league_years_update AFTER UPDATE ON league_years
BEGIN DELETE FROM kept_history; END;
CREATE TRIGGER kept_history_league_years_delete AFTER DELETE ON league_years
BEGIN DELETE FROM kept_history; END;

CREATE TRIGGER kept_history_players_insert AFTER INSERT ON players
BEGIN DELETE FROM kept_history; END;
CREATE TRIGGER kept_history_players_update AFTER UPDATE OF status, hs_class, position ON players
BEGIN DELETE FROM kept_history; END;
CREATE TRIGGER kept_history_players_delete AFTER DELETE ON players
BEGIN DELETE FROM kept_history; END;

CREATE TRIGGER kept_history_programs_insert AFTER INSERT ON programs
BEGIN DELETE FROM kept_history; END;
CREATE TRIGGER kept_history_programs_update AFTER UPDATE OF conference_id ON programs
BEGIN DELETE FROM kept_history; END;
CREATE TRIGGER kept_history_programs_delete AFTER DELETE ON programs
BEGIN DELETE FROM kept_history; END;

CREATE TRIGGER kept_history_game_insert AFTER INSERT ON game
BEGIN DELETE FROM kept_history; END;
CREATE TRIGGER kept_history_game_update AFTER UPDATE OF year ON game
BEGIN DELETE FROM kept_history; END;
CREATE TRIGGER kept_history_game_delete AFTER DELETE ON game
BEGIN DELETE FROM kept_history; END;
