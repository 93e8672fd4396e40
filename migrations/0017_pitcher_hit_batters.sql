ALTER TABLE player_seasons ADD COLUMN p_hbp INTEGER NOT NULL DEFAULT 0;

-- Recover hit batters of closed seasons from the pitching lines that were not pruned.
UPDATE player_seasons
   SET p_hbp = COALESCE((SELECT SUM(pl.hbp)
                           FROM pitching_lines pl
                           JOIN games g ON g.id = pl.game_id
                          WHERE pl.player_id = player_seasons.player_id
                            AND pl.program_id = player_seasons.program_id
                            AND g.year = player_seasons.year), 0)
 WHERE p_outs > 0;
