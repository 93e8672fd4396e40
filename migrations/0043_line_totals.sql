-- Sums of the box lines of each year, kept by the triggers below as lines are stored,
-- changed or removed, so the live year's team and league totals are read, not summed.
-- `lines` counts the lines summed into a row; a row left with none is removed.

-- Every program's batting and pitching sums; `games` counts the games it has batting lines in.
CREATE TABLE team_line_totals (
  year INTEGER NOT NULL,
  program_id INTEGER NOT NULL,
  lines INTEGER NOT NULL,
  games INTEGER NOT NULL,
  ab INTEGER NOT NULL, h INTEGER NOT NULL, doubles INTEGER NOT NULL, triples INTEGER NOT NULL,
  hr INTEGER NOT NULL, bb INTEGER NOT NULL, hbp INTEGER NOT NULL, sf INTEGER NOT NULL,
  sb INTEGER NOT NULL, r INTEGER NOT NULL, po INTEGER NOT NULL, a INTEGER NOT NULL, e INTEGER NOT NULL,
  outs INTEGER NOT NULL, p_h INTEGER NOT NULL, p_r INTEGER NOT NULL, p_er INTEGER NOT NULL,
  p_bb INTEGER NOT NULL, p_so INTEGER NOT NULL, p_hr INTEGER NOT NULL,
  PRIMARY KEY (year, program_id)
) STRICT, WITHOUT ROWID;

-- The league's batting lines by the position text they were played at ('' for none).
CREATE TABLE league_batting_totals (
  year INTEGER NOT NULL,
  position TEXT NOT NULL,
  lines INTEGER NOT NULL,
  pa INTEGER NOT NULL, ab INTEGER NOT NULL, h INTEGER NOT NULL, doubles INTEGER NOT NULL,
  triples INTEGER NOT NULL, hr INTEGER NOT NULL, bb INTEGER NOT NULL, hbp INTEGER NOT NULL,
  sb INTEGER NOT NULL, cs INTEGER NOT NULL, fo INTEGER NOT NULL, oaa INTEGER NOT NULL,
  fld INTEGER NOT NULL, rng INTEGER NOT NULL, arm INTEGER NOT NULL, frm INTEGER NOT NULL,
  PRIMARY KEY (year, position)
) STRICT, WITHOUT ROWID;

CREATE TABLE league_pitching_totals (
  year INTEGER PRIMARY KEY,
  lines INTEGER NOT NULL,
  starts INTEGER NOT NULL,
  outs INTEGER NOT NULL, r INTEGER NOT NULL, er INTEGER NOT NULL, hr INTEGER NOT NULL,
  bb INTEGER NOT NULL, hbp INTEGER NOT NULL, so INTEGER NOT NULL, def INTEGER NOT NULL
) STRICT;

INSERT INTO team_line_totals
SELECT year, program_id, SUM(lines), SUM(games), SUM(ab), SUM(h), SUM(doubles), SUM(triples), SUM(hr),
       SUM(bb), SUM(hbp), SUM(sf), SUM(sb), SUM(r), SUM(po), SUM(a), SUM(e), SUM(outs), SUM(p_h),
       SUM(p_r), SUM(p_er), SUM(p_bb), SUM(p_so), SUM(p_hr)
FROM (
  SELECT g.year, b.program_id, COUNT(*) AS lines, COUNT(DISTINCT b.game_id) AS games, SUM(b.ab) AS ab,
         SUM(b.h) AS h, SUM(b.doubles) AS doubles, SUM(b.triples) AS triples, SUM(b.hr) AS hr,
         SUM(b.bb) AS bb, SUM(b.hbp) AS hbp, SUM(b.sf) AS sf, SUM(b.sb) AS sb, SUM(b.r) AS r,
         SUM(b.po) AS po, SUM(b.a) AS a, SUM(b.e) AS e, 0 AS outs, 0 AS p_h, 0 AS p_r, 0 AS p_er,
         0 AS p_bb, 0 AS p_so, 0 AS p_hr
  FROM batting_lines b JOIN games g ON g.id = b.game_id GROUP BY g.year, b.program_id
  UNION ALL
  SELECT g.year, l.program_id, COUNT(*), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, SUM(l.outs),
         SUM(l.h), SUM(l.r), SUM(l.er), SUM(l.bb), SUM(l.so), SUM(l.hr)
  FROM pitching_lines l JOIN games g ON g.id = l.game_id GROUP BY g.year, l.program_id
)
GROUP BY year, program_id;

INSERT INTO league_batting_totals
SELECT g.year, b.position, COUNT(*), SUM(b.pa), SUM(b.ab), SUM(b.h), SUM(b.doubles), SUM(b.triples),
       SUM(b.hr), SUM(b.bb), SUM(b.hbp), SUM(b.sb), SUM(b.cs), SUM(b.fo), SUM(b.oaa), SUM(b.fld),
       SUM(b.rng), SUM(b.arm), SUM(b.frm)
FROM batting_lines b JOIN games g ON g.id = b.game_id GROUP BY g.year, b.position;

INSERT INTO league_pitching_totals
SELECT g.year, COUNT(*), SUM(l.seq = 0), SUM(l.outs), SUM(l.r), SUM(l.er), SUM(l.hr), SUM(l.bb),
       SUM(l.hbp), SUM(l.so), SUM(l.def)
FROM pitching_lines l JOIN games g ON g.id = l.game_id GROUP BY g.year;

-- Batting lines. A line counts a game for its program when no other line of that program
-- is in the game.
CREATE TRIGGER batting_line_totals_insert AFTER INSERT ON batting_lines BEGIN
  INSERT INTO team_line_totals
  SELECT g.year, NEW.program_id, 1,
         NOT EXISTS (SELECT 1 FROM batting_lines x WHERE x.game_id = NEW.game_id
                     AND x.program_id = NEW.program_id AND x.player_id <> NEW.player_id),
         NEW.ab, NEW.h, NEW.doubles, NEW.triples, NEW.hr, NEW.bb, NEW.hbp, NEW.sf, NEW.sb, NEW.r,
         NEW.po, NEW.a, NEW.e, 0, 0, 0, 0, 0, 0, 0
  FROM games g WHERE g.id = NEW.game_id
  ON CONFLICT (year, program_id) DO UPDATE SET
    lines = lines + 1, games = games + excluded.games, ab = ab + excluded.ab, h = h + excluded.h,
    doubles = doubles + excluded.doubles, triples = triples + excluded.triples, hr = hr + excluded.hr,
    bb = bb + excluded.bb, hbp = hbp + excluded.hbp, sf = sf + excluded.sf, sb = sb + excluded.sb,
    r = r + excluded.r, po = po + excluded.po, a = a + excluded.a, e = e + excluded.e;
  INSERT INTO league_batting_totals
  SELECT g.year, NEW.position, 1, NEW.pa, NEW.ab, NEW.h, NEW.doubles, NEW.triples, NEW.hr, NEW.bb,
         NEW.hbp, NEW.sb, NEW.cs, NEW.fo, NEW.oaa, NEW.fld, NEW.rng, NEW.arm, NEW.frm
  FROM games g WHERE g.id = NEW.game_id
  ON CONFLICT (year, position) DO UPDATE SET
    lines = lines + 1, pa = pa + excluded.pa, ab = ab + excluded.ab, h = h + excluded.h,
    doubles = doubles + excluded.doubles, triples = triples + excluded.triples, hr = hr + excluded.hr,
    bb = bb + excluded.bb, hbp = hbp + excluded.hbp, sb = sb + excluded.sb, cs = cs + excluded.cs,
    fo = fo + excluded.fo, oaa = oaa + excluded.oaa, fld = fld + excluded.fld, rng = rng + excluded.rng,
    arm = arm + excluded.arm, frm = frm + excluded.frm;
END;

CREATE TRIGGER batting_line_totals_delete AFTER DELETE ON batting_lines BEGIN
  UPDATE team_line_totals SET
    lines = lines - 1,
    games = games - NOT EXISTS (SELECT 1 FROM batting_lines x WHERE x.game_id = OLD.game_id
                                AND x.program_id = OLD.program_id),
    ab = ab - OLD.ab, h = h - OLD.h, doubles = doubles - OLD.doubles, triples = triples - OLD.triples,
    hr = hr - OLD.hr, bb = bb - OLD.bb, hbp = hbp - OLD.hbp, sf = sf - OLD.sf, sb = sb - OLD.sb,
    r = r - OLD.r, po = po - OLD.po, a = a - OLD.a, e = e - OLD.e
  WHERE program_id = OLD.program_id AND year = (SELECT year FROM games WHERE id = OLD.game_id);
  DELETE FROM team_line_totals
  WHERE program_id = OLD.program_id AND year = (SELECT year FROM games WHERE id = OLD.game_id) AND lines = 0;
  UPDATE league_batting_totals SET
    lines = lines - 1, pa = pa - OLD.pa, ab = ab - OLD.ab, h = h - OLD.h, doubles = doubles - OLD.doubles,
    triples = triples - OLD.triples, hr = hr - OLD.hr, bb = bb - OLD.bb, hbp = hbp - OLD.hbp,
    sb = sb - OLD.sb, cs = cs - OLD.cs, fo = fo - OLD.fo, oaa = oaa - OLD.oaa, fld = fld - OLD.fld,
    rng = rng - OLD.rng, arm = arm - OLD.arm, frm = frm - OLD.frm
  WHERE position = OLD.position AND year = (SELECT year FROM games WHERE id = OLD.game_id);
  DELETE FROM league_batting_totals
  WHERE position = OLD.position AND year = (SELECT year FROM games WHERE id = OLD.game_id) AND lines = 0;
END;

-- A changed line: its old values out, its new ones in. Its game counts change only when it
-- moves to another game or program.
CREATE TRIGGER batting_line_totals_update AFTER UPDATE ON batting_lines BEGIN
  UPDATE team_line_totals SET
    lines = lines - 1,
    games = games - ((OLD.game_id <> NEW.game_id OR OLD.program_id <> NEW.program_id) AND
                     NOT EXISTS (SELECT 1 FROM batting_lines x WHERE x.game_id = OLD.game_id
                                 AND x.program_id = OLD.program_id)),
    ab = ab - OLD.ab, h = h - OLD.h, doubles = doubles - OLD.doubles, triples = triples - OLD.triples,
    hr = hr - OLD.hr, bb = bb - OLD.bb, hbp = hbp - OLD.hbp, sf = sf - OLD.sf, sb = sb - OLD.sb,
    r = r - OLD.r, po = po - OLD.po, a = a - OLD.a, e = e - OLD.e
  WHERE program_id = OLD.program_id AND year = (SELECT year FROM games WHERE id = OLD.game_id);
  INSERT INTO team_line_totals
  SELECT g.year, NEW.program_id, 1,
         (OLD.game_id <> NEW.game_id OR OLD.program_id <> NEW.program_id) AND
         NOT EXISTS (SELECT 1 FROM batting_lines x WHERE x.game_id = NEW.game_id
                     AND x.program_id = NEW.program_id AND x.player_id <> NEW.player_id),
         NEW.ab, NEW.h, NEW.doubles, NEW.triples, NEW.hr, NEW.bb, NEW.hbp, NEW.sf, NEW.sb, NEW.r,
         NEW.po, NEW.a, NEW.e, 0, 0, 0, 0, 0, 0, 0
  FROM games g WHERE g.id = NEW.game_id
  ON CONFLICT (year, program_id) DO UPDATE SET
    lines = lines + 1, games = games + excluded.games, ab = ab + excluded.ab, h = h + excluded.h,
    doubles = doubles + excluded.doubles, triples = triples + excluded.triples, hr = hr + excluded.hr,
    bb = bb + excluded.bb, hbp = hbp + excluded.hbp, sf = sf + excluded.sf, sb = sb + excluded.sb,
    r = r + excluded.r, po = po + excluded.po, a = a + excluded.a, e = e + excluded.e;
  DELETE FROM team_line_totals
  WHERE program_id = OLD.program_id AND year = (SELECT year FROM games WHERE id = OLD.game_id) AND lines = 0;
  UPDATE league_batting_totals SET
    lines = lines - 1, pa = pa - OLD.pa, ab = ab - OLD.ab, h = h - OLD.h, doubles = doubles - OLD.doubles,
    triples = triples - OLD.triples, hr = hr - OLD.hr, bb = bb - OLD.bb, hbp = hbp - OLD.hbp,
    sb = sb - OLD.sb, cs = cs - OLD.cs, fo = fo - OLD.fo, oaa = oaa - OLD.oaa, fld = fld - OLD.fld,
    rng = rng - OLD.rng, arm = arm - OLD.arm, frm = frm - OLD.frm
  WHERE position = OLD.position AND year = (SELECT year FROM games WHERE id = OLD.game_id);
  INSERT INTO league_batting_totals
  SELECT g.year, NEW.position, 1, NEW.pa, NEW.ab, NEW.h, NEW.doubles, NEW.triples, NEW.hr, NEW.bb,
         NEW.hbp, NEW.sb, NEW.cs, NEW.fo, NEW.oaa, NEW.fld, NEW.rng, NEW.arm, NEW.frm
  FROM games g WHERE g.id = NEW.game_id
  ON CONFLICT (year, position) DO UPDATE SET
    lines = lines + 1, pa = pa + excluded.pa, ab = ab + excluded.ab, h = h + excluded.h,
    doubles = doubles + excluded.doubles, triples = triples + excluded.triples, hr = hr + excluded.hr,
    bb = bb + excluded.bb, hbp = hbp + excluded.hbp, sb = sb + excluded.sb, cs = cs + excluded.cs,
    fo = fo + excluded.fo, oaa = oaa + excluded.oaa, fld = fld + excluded.fld, rng = rng + excluded.rng,
    arm = arm + excluded.arm, frm = frm + excluded.frm;
  DELETE FROM league_batting_totals
  WHERE position = OLD.position AND year = (SELECT year FROM games WHERE id = OLD.game_id) AND lines = 0;
END;

CREATE TRIGGER pitching_line_totals_insert AFTER INSERT ON pitching_lines BEGIN
  INSERT INTO team_line_totals
  SELECT g.year, NEW.program_id, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
         NEW.outs, NEW.h, NEW.r, NEW.er, NEW.bb, NEW.so, NEW.hr
  FROM games g WHERE g.id = NEW.game_id
  ON CONFLICT (year, program_id) DO UPDATE SET
    lines = lines + 1, outs = outs + excluded.outs, p_h = p_h + excluded.p_h, p_r = p_r + excluded.p_r,
    p_er = p_er + excluded.p_er, p_bb = p_bb + excluded.p_bb, p_so = p_so + excluded.p_so,
    p_hr = p_hr + excluded.p_hr;
  INSERT INTO league_pitching_totals
  SELECT g.year, 1, NEW.seq = 0, NEW.outs, NEW.r, NEW.er, NEW.hr, NEW.bb, NEW.hbp, NEW.so, NEW.def
  FROM games g WHERE g.id = NEW.game_id
  ON CONFLICT (year) DO UPDATE SET
    lines = lines + 1, starts = starts + excluded.starts, outs = outs + excluded.outs, r = r + excluded.r,
    er = er + excluded.er, hr = hr + excluded.hr, bb = bb + excluded.bb, hbp = hbp + excluded.hbp,
    so = so + excluded.so, def = def + excluded.def;
END;

CREATE TRIGGER pitching_line_totals_delete AFTER DELETE ON pitching_lines BEGIN
  UPDATE team_line_totals SET
    lines = lines - 1, outs = outs - OLD.outs, p_h = p_h - OLD.h, p_r = p_r - OLD.r, p_er = p_er - OLD.er,
    p_bb = p_bb - OLD.bb, p_so = p_so - OLD.so, p_hr = p_hr - OLD.hr
  WHERE program_id = OLD.program_id AND year = (SELECT year FROM games WHERE id = OLD.game_id);
  DELETE FROM team_line_totals
  WHERE program_id = OLD.program_id AND year = (SELECT year FROM games WHERE id = OLD.game_id) AND lines = 0;
  UPDATE league_pitching_totals SET
    lines = lines - 1, starts = starts - (OLD.seq = 0), outs = outs - OLD.outs, r = r - OLD.r,
    er = er - OLD.er, hr = hr - OLD.hr, bb = bb - OLD.bb, hbp = hbp - OLD.hbp, so = so - OLD.so,
    def = def - OLD.def
  WHERE year = (SELECT year FROM games WHERE id = OLD.game_id);
  DELETE FROM league_pitching_totals
  WHERE year = (SELECT year FROM games WHERE id = OLD.game_id) AND lines = 0;
END;

CREATE TRIGGER pitching_line_totals_update AFTER UPDATE ON pitching_lines BEGIN
  UPDATE team_line_totals SET
    lines = lines - 1, outs = outs - OLD.outs, p_h = p_h - OLD.h, p_r = p_r - OLD.r, p_er = p_er - OLD.er,
    p_bb = p_bb - OLD.bb, p_so = p_so - OLD.so, p_hr = p_hr - OLD.hr
  WHERE program_id = OLD.program_id AND year = (SELECT year FROM games WHERE id = OLD.game_id);
  INSERT INTO team_line_totals
  SELECT g.year, NEW.program_id, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
         NEW.outs, NEW.h, NEW.r, NEW.er, NEW.bb, NEW.so, NEW.hr
  FROM games g WHERE g.id = NEW.game_id
  ON CONFLICT (year, program_id) DO UPDATE SET
    lines = lines + 1, outs = outs + excluded.outs, p_h = p_h + excluded.p_h, p_r = p_r + excluded.p_r,
    p_er = p_er + excluded.p_er, p_bb = p_bb + excluded.p_bb, p_so = p_so + excluded.p_so,
    p_hr = p_hr + excluded.p_hr;
  DELETE FROM team_line_totals
  WHERE program_id = OLD.program_id AND year = (SELECT year FROM games WHERE id = OLD.game_id) AND lines = 0;
  UPDATE league_pitching_totals SET
    lines = lines - 1, starts = starts - (OLD.seq = 0), outs = outs - OLD.outs, r = r - OLD.r,
    er = er - OLD.er, hr = hr - OLD.hr, bb = bb - OLD.bb, hbp = hbp - OLD.hbp, so = so - OLD.so,
    def = def - OLD.def
  WHERE year = (SELECT year FROM games WHERE id = OLD.game_id);
  INSERT INTO league_pitching_totals
  SELECT g.year, 1, NEW.seq = 0, NEW.outs, NEW.r, NEW.er, NEW.hr, NEW.bb, NEW.hbp, NEW.so, NEW.def
  FROM games g WHERE g.id = NEW.game_id
  ON CONFLICT (year) DO UPDATE SET
    lines = lines + 1, starts = starts + excluded.starts, outs = outs + excluded.outs, r = r + excluded.r,
    er = er + excluded.er, hr = hr + excluded.hr, bb = bb + excluded.bb, hbp = hbp + excluded.hbp,
    so = so + excluded.so, def = def + excluded.def;
  DELETE FROM league_pitching_totals
  WHERE year = (SELECT year FROM games WHERE id = OLD.game_id) AND lines = 0;
END;

-- Every player's sums of the box lines of each year and program, and his fielding at each
-- position played, kept by triggers like the team and league sums.
CREATE TABLE player_line_totals (
  year INTEGER NOT NULL,
  player_id INTEGER NOT NULL,
  program_id INTEGER NOT NULL,
  lines INTEGER NOT NULL,
  b_g INTEGER NOT NULL DEFAULT 0,
  pa INTEGER NOT NULL DEFAULT 0,
  ab INTEGER NOT NULL DEFAULT 0,
  r INTEGER NOT NULL DEFAULT 0,
  h INTEGER NOT NULL DEFAULT 0,
  doubles INTEGER NOT NULL DEFAULT 0,
  triples INTEGER NOT NULL DEFAULT 0,
  hr INTEGER NOT NULL DEFAULT 0,
  rbi INTEGER NOT NULL DEFAULT 0,
  bb INTEGER NOT NULL DEFAULT 0,
  so INTEGER NOT NULL DEFAULT 0,
  hbp INTEGER NOT NULL DEFAULT 0,
  sb INTEGER NOT NULL DEFAULT 0,
  cs INTEGER NOT NULL DEFAULT 0,
  sf INTEGER NOT NULL DEFAULT 0,
  p_g INTEGER NOT NULL DEFAULT 0,
  p_gs INTEGER NOT NULL DEFAULT 0,
  p_w INTEGER NOT NULL DEFAULT 0,
  p_l INTEGER NOT NULL DEFAULT 0,
  p_sv INTEGER NOT NULL DEFAULT 0,
  p_outs INTEGER NOT NULL DEFAULT 0,
  p_h INTEGER NOT NULL DEFAULT 0,
  p_r INTEGER NOT NULL DEFAULT 0,
  p_er INTEGER NOT NULL DEFAULT 0,
  p_bb INTEGER NOT NULL DEFAULT 0,
  p_so INTEGER NOT NULL DEFAULT 0,
  p_hr INTEGER NOT NULL DEFAULT 0,
  p_hbp INTEGER NOT NULL DEFAULT 0,
  p_def INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY (year, player_id, program_id)
) STRICT, WITHOUT ROWID;

CREATE TABLE player_position_totals (
  year INTEGER NOT NULL,
  player_id INTEGER NOT NULL,
  program_id INTEGER NOT NULL,
  position TEXT NOT NULL,
  lines INTEGER NOT NULL,
  g INTEGER NOT NULL,
  pa INTEGER NOT NULL,
  fo INTEGER NOT NULL,
  po INTEGER NOT NULL,
  a INTEGER NOT NULL,
  e INTEGER NOT NULL,
  oaa INTEGER NOT NULL,
  fld INTEGER NOT NULL,
  rng INTEGER NOT NULL,
  arm INTEGER NOT NULL,
  frm INTEGER NOT NULL,
  PRIMARY KEY (year, player_id, program_id, position)
) STRICT, WITHOUT ROWID;

INSERT INTO player_line_totals (year, player_id, program_id, lines, b_g, pa, ab, r, h, doubles, triples, hr, rbi, bb, so, hbp, sb, cs, sf, p_g, p_gs, p_w, p_l, p_sv, p_outs, p_h, p_r, p_er, p_bb, p_so, p_hr, p_hbp, p_def)
SELECT year, player_id, program_id, SUM(lines), SUM(b_g), SUM(pa), SUM(ab), SUM(r), SUM(h), SUM(doubles), SUM(triples), SUM(hr), SUM(rbi), SUM(bb), SUM(so), SUM(hbp), SUM(sb), SUM(cs), SUM(sf), SUM(p_g), SUM(p_gs), SUM(p_w), SUM(p_l), SUM(p_sv), SUM(p_outs), SUM(p_h), SUM(p_r), SUM(p_er), SUM(p_bb), SUM(p_so), SUM(p_hr), SUM(p_hbp), SUM(p_def)
FROM (
  SELECT g.year, b.player_id, b.program_id, COUNT(*) AS lines, COUNT(*) AS b_g, SUM(b.pa) AS pa, SUM(b.ab) AS ab, SUM(b.r) AS r, SUM(b.h) AS h, SUM(b.doubles) AS doubles, SUM(b.triples) AS triples, SUM(b.hr) AS hr, SUM(b.rbi) AS rbi, SUM(b.bb) AS bb, SUM(b.so) AS so, SUM(b.hbp) AS hbp, SUM(b.sb) AS sb, SUM(b.cs) AS cs, SUM(b.sf) AS sf, 0 AS p_g, 0 AS p_gs, 0 AS p_w, 0 AS p_l, 0 AS p_sv, 0 AS p_outs, 0 AS p_h, 0 AS p_r, 0 AS p_er, 0 AS p_bb, 0 AS p_so, 0 AS p_hr, 0 AS p_hbp, 0 AS p_def
  FROM batting_lines b JOIN games g ON g.id = b.game_id GROUP BY g.year, b.player_id, b.program_id
  UNION ALL
  SELECT g.year, l.player_id, l.program_id, COUNT(*), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, SUM(1), SUM(l.seq = 0), SUM(l.decision IS 'W'), SUM(l.decision IS 'L'), SUM(l.decision IS 'S'), SUM(l.outs), SUM(l.h), SUM(l.r), SUM(l.er), SUM(l.bb), SUM(l.so), SUM(l.hr), SUM(l.hbp), SUM(l.def)
  FROM pitching_lines l JOIN games g ON g.id = l.game_id GROUP BY g.year, l.player_id, l.program_id
)
GROUP BY year, player_id, program_id;

INSERT INTO player_position_totals
SELECT g.year, b.player_id, b.program_id, b.position, COUNT(*), COUNT(*), SUM(b.pa), SUM(b.fo), SUM(b.po),
       SUM(b.a), SUM(b.e), SUM(b.oaa), SUM(b.fld), SUM(b.rng), SUM(b.arm), SUM(b.frm)
FROM batting_lines b JOIN games g ON g.id = b.game_id WHERE b.position != ''
GROUP BY g.year, b.player_id, b.program_id, b.position;

CREATE TRIGGER player_batting_totals_insert AFTER INSERT ON batting_lines BEGIN
  INSERT INTO player_line_totals (year, player_id, program_id, lines, b_g, pa, ab, r, h, doubles, triples, hr, rbi, bb, so, hbp, sb, cs, sf)
  SELECT g.year, NEW.player_id, NEW.program_id, 1, 1, NEW.pa, NEW.ab, NEW.r, NEW.h, NEW.doubles, NEW.triples, NEW.hr, NEW.rbi, NEW.bb, NEW.so, NEW.hbp, NEW.sb, NEW.cs, NEW.sf
  FROM games g WHERE g.id = NEW.game_id
  ON CONFLICT (year, player_id, program_id) DO UPDATE SET
    lines = lines + 1, b_g = b_g + excluded.b_g, pa = pa + excluded.pa, ab = ab + excluded.ab, r = r + excluded.r,
    h = h + excluded.h, doubles = doubles + excluded.doubles, triples = triples + excluded.triples, hr = hr + excluded.hr, rbi = rbi + excluded.rbi,
    bb = bb + excluded.bb, so = so + excluded.so, hbp = hbp + excluded.hbp, sb = sb + excluded.sb, cs = cs + excluded.cs,
    sf = sf + excluded.sf;
END;

CREATE TRIGGER player_batting_totals_delete AFTER DELETE ON batting_lines BEGIN
  UPDATE player_line_totals SET
    lines = lines - 1, b_g = b_g - (1), pa = pa - (OLD.pa), ab = ab - (OLD.ab), r = r - (OLD.r),
    h = h - (OLD.h), doubles = doubles - (OLD.doubles), triples = triples - (OLD.triples), hr = hr - (OLD.hr), rbi = rbi - (OLD.rbi),
    bb = bb - (OLD.bb), so = so - (OLD.so), hbp = hbp - (OLD.hbp), sb = sb - (OLD.sb), cs = cs - (OLD.cs),
    sf = sf - (OLD.sf)
  WHERE player_id = OLD.player_id AND program_id = OLD.program_id AND year = (SELECT year FROM games WHERE id = OLD.game_id);
  DELETE FROM player_line_totals WHERE player_id = OLD.player_id AND program_id = OLD.program_id AND year = (SELECT year FROM games WHERE id = OLD.game_id) AND lines = 0;
END;

CREATE TRIGGER player_batting_totals_update AFTER UPDATE ON batting_lines BEGIN
  UPDATE player_line_totals SET
    lines = lines - 1, b_g = b_g - (1), pa = pa - (OLD.pa), ab = ab - (OLD.ab), r = r - (OLD.r),
    h = h - (OLD.h), doubles = doubles - (OLD.doubles), triples = triples - (OLD.triples), hr = hr - (OLD.hr), rbi = rbi - (OLD.rbi),
    bb = bb - (OLD.bb), so = so - (OLD.so), hbp = hbp - (OLD.hbp), sb = sb - (OLD.sb), cs = cs - (OLD.cs),
    sf = sf - (OLD.sf)
  WHERE player_id = OLD.player_id AND program_id = OLD.program_id AND year = (SELECT year FROM games WHERE id = OLD.game_id);
  INSERT INTO player_line_totals (year, player_id, program_id, lines, b_g, pa, ab, r, h, doubles, triples, hr, rbi, bb, so, hbp, sb, cs, sf)
  SELECT g.year, NEW.player_id, NEW.program_id, 1, 1, NEW.pa, NEW.ab, NEW.r, NEW.h, NEW.doubles, NEW.triples, NEW.hr, NEW.rbi, NEW.bb, NEW.so, NEW.hbp, NEW.sb, NEW.cs, NEW.sf
  FROM games g WHERE g.id = NEW.game_id
  ON CONFLICT (year, player_id, program_id) DO UPDATE SET
    lines = lines + 1, b_g = b_g + excluded.b_g, pa = pa + excluded.pa, ab = ab + excluded.ab, r = r + excluded.r,
    h = h + excluded.h, doubles = doubles + excluded.doubles, triples = triples + excluded.triples, hr = hr + excluded.hr, rbi = rbi + excluded.rbi,
    bb = bb + excluded.bb, so = so + excluded.so, hbp = hbp + excluded.hbp, sb = sb + excluded.sb, cs = cs + excluded.cs,
    sf = sf + excluded.sf;
  DELETE FROM player_line_totals WHERE player_id = OLD.player_id AND program_id = OLD.program_id AND year = (SELECT year FROM games WHERE id = OLD.game_id) AND lines = 0;
END;

CREATE TRIGGER player_pitching_totals_insert AFTER INSERT ON pitching_lines BEGIN
  INSERT INTO player_line_totals (year, player_id, program_id, lines, p_g, p_gs, p_w, p_l, p_sv, p_outs, p_h, p_r, p_er, p_bb, p_so, p_hr, p_hbp, p_def)
  SELECT g.year, NEW.player_id, NEW.program_id, 1, 1, NEW.seq = 0, NEW.decision IS 'W', NEW.decision IS 'L', NEW.decision IS 'S', NEW.outs, NEW.h, NEW.r, NEW.er, NEW.bb, NEW.so, NEW.hr, NEW.hbp, NEW.def
  FROM games g WHERE g.id = NEW.game_id
  ON CONFLICT (year, player_id, program_id) DO UPDATE SET
    lines = lines + 1, p_g = p_g + excluded.p_g, p_gs = p_gs + excluded.p_gs, p_w = p_w + excluded.p_w, p_l = p_l + excluded.p_l,
    p_sv = p_sv + excluded.p_sv, p_outs = p_outs + excluded.p_outs, p_h = p_h + excluded.p_h, p_r = p_r + excluded.p_r, p_er = p_er + excluded.p_er,
    p_bb = p_bb + excluded.p_bb, p_so = p_so + excluded.p_so, p_hr = p_hr + excluded.p_hr, p_hbp = p_hbp + excluded.p_hbp, p_def = p_def + excluded.p_def;
END;

CREATE TRIGGER player_pitching_totals_delete AFTER DELETE ON pitching_lines BEGIN
  UPDATE player_line_totals SET
    lines = lines - 1, p_g = p_g - (1), p_gs = p_gs - (OLD.seq = 0), p_w = p_w - (OLD.decision IS 'W'), p_l = p_l - (OLD.decision IS 'L'),
    p_sv = p_sv - (OLD.decision IS 'S'), p_outs = p_outs - (OLD.outs), p_h = p_h - (OLD.h), p_r = p_r - (OLD.r), p_er = p_er - (OLD.er),
    p_bb = p_bb - (OLD.bb), p_so = p_so - (OLD.so), p_hr = p_hr - (OLD.hr), p_hbp = p_hbp - (OLD.hbp), p_def = p_def - (OLD.def)
  WHERE player_id = OLD.player_id AND program_id = OLD.program_id AND year = (SELECT year FROM games WHERE id = OLD.game_id);
  DELETE FROM player_line_totals WHERE player_id = OLD.player_id AND program_id = OLD.program_id AND year = (SELECT year FROM games WHERE id = OLD.game_id) AND lines = 0;
END;

CREATE TRIGGER player_pitching_totals_update AFTER UPDATE ON pitching_lines BEGIN
  UPDATE player_line_totals SET
    lines = lines - 1, p_g = p_g - (1), p_gs = p_gs - (OLD.seq = 0), p_w = p_w - (OLD.decision IS 'W'), p_l = p_l - (OLD.decision IS 'L'),
    p_sv = p_sv - (OLD.decision IS 'S'), p_outs = p_outs - (OLD.outs), p_h = p_h - (OLD.h), p_r = p_r - (OLD.r), p_er = p_er - (OLD.er),
    p_bb = p_bb - (OLD.bb), p_so = p_so - (OLD.so), p_hr = p_hr - (OLD.hr), p_hbp = p_hbp - (OLD.hbp), p_def = p_def - (OLD.def)
  WHERE player_id = OLD.player_id AND program_id = OLD.program_id AND year = (SELECT year FROM games WHERE id = OLD.game_id);
  INSERT INTO player_line_totals (year, player_id, program_id, lines, p_g, p_gs, p_w, p_l, p_sv, p_outs, p_h, p_r, p_er, p_bb, p_so, p_hr, p_hbp, p_def)
  SELECT g.year, NEW.player_id, NEW.program_id, 1, 1, NEW.seq = 0, NEW.decision IS 'W', NEW.decision IS 'L', NEW.decision IS 'S', NEW.outs, NEW.h, NEW.r, NEW.er, NEW.bb, NEW.so, NEW.hr, NEW.hbp, NEW.def
  FROM games g WHERE g.id = NEW.game_id
  ON CONFLICT (year, player_id, program_id) DO UPDATE SET
    lines = lines + 1, p_g = p_g + excluded.p_g, p_gs = p_gs + excluded.p_gs, p_w = p_w + excluded.p_w, p_l = p_l + excluded.p_l,
    p_sv = p_sv + excluded.p_sv, p_outs = p_outs + excluded.p_outs, p_h = p_h + excluded.p_h, p_r = p_r + excluded.p_r, p_er = p_er + excluded.p_er,
    p_bb = p_bb + excluded.p_bb, p_so = p_so + excluded.p_so, p_hr = p_hr + excluded.p_hr, p_hbp = p_hbp + excluded.p_hbp, p_def = p_def + excluded.p_def;
  DELETE FROM player_line_totals WHERE player_id = OLD.player_id AND program_id = OLD.program_id AND year = (SELECT year FROM games WHERE id = OLD.game_id) AND lines = 0;
END;

CREATE TRIGGER player_position_totals_insert AFTER INSERT ON batting_lines BEGIN
  INSERT INTO player_position_totals (year, player_id, program_id, position, lines, g, pa, fo, po, a, e, oaa, fld, rng, arm, frm)
  SELECT g.year, NEW.player_id, NEW.program_id, NEW.position, 1, 1, NEW.pa, NEW.fo, NEW.po, NEW.a, NEW.e, NEW.oaa, NEW.fld, NEW.rng, NEW.arm, NEW.frm
  FROM games g WHERE g.id = NEW.game_id AND NEW.position != ''
  ON CONFLICT (year, player_id, program_id, position) DO UPDATE SET
    lines = lines + 1, g = g + excluded.g, pa = pa + excluded.pa, fo = fo + excluded.fo, po = po + excluded.po,
    a = a + excluded.a, e = e + excluded.e, oaa = oaa + excluded.oaa, fld = fld + excluded.fld, rng = rng + excluded.rng,
    arm = arm + excluded.arm, frm = frm + excluded.frm;
END;

CREATE TRIGGER player_position_totals_delete AFTER DELETE ON batting_lines BEGIN
  UPDATE player_position_totals SET
    lines = lines - 1, g = g - (1), pa = pa - (OLD.pa), fo = fo - (OLD.fo), po = po - (OLD.po),
    a = a - (OLD.a), e = e - (OLD.e), oaa = oaa - (OLD.oaa), fld = fld - (OLD.fld), rng = rng - (OLD.rng),
    arm = arm - (OLD.arm), frm = frm - (OLD.frm)
  WHERE player_id = OLD.player_id AND program_id = OLD.program_id AND position = OLD.position AND year = (SELECT year FROM games WHERE id = OLD.game_id) AND OLD.position != '';
  DELETE FROM player_position_totals WHERE player_id = OLD.player_id AND program_id = OLD.program_id AND position = OLD.position AND year = (SELECT year FROM games WHERE id = OLD.game_id) AND OLD.position != '' AND lines = 0;
END;

CREATE TRIGGER player_position_totals_update AFTER UPDATE ON batting_lines BEGIN
  UPDATE player_position_totals SET
    lines = lines - 1, g = g - (1), pa = pa - (OLD.pa), fo = fo - (OLD.fo), po = po - (OLD.po),
    a = a - (OLD.a), e = e - (OLD.e), oaa = oaa - (OLD.oaa), fld = fld - (OLD.fld), rng = rng - (OLD.rng),
    arm = arm - (OLD.arm), frm = frm - (OLD.frm)
  WHERE player_id = OLD.player_id AND program_id = OLD.program_id AND position = OLD.position AND year = (SELECT year FROM games WHERE id = OLD.game_id) AND OLD.position != '';
  INSERT INTO player_position_totals (year, player_id, program_id, position, lines, g, pa, fo, po, a, e, oaa, fld, rng, arm, frm)
  SELECT g.year, NEW.player_id, NEW.program_id, NEW.position, 1, 1, NEW.pa, NEW.fo, NEW.po, NEW.a, NEW.e, NEW.oaa, NEW.fld, NEW.rng, NEW.arm, NEW.frm
  FROM games g WHERE g.id = NEW.game_id AND NEW.position != ''
  ON CONFLICT (year, player_id, program_id, position) DO UPDATE SET
    lines = lines + 1, g = g + excluded.g, pa = pa + excluded.pa, fo = fo + excluded.fo, po = po + excluded.po,
    a = a + excluded.a, e = e + excluded.e, oaa = oaa + excluded.oaa, fld = fld + excluded.fld, rng = rng + excluded.rng,
    arm = arm + excluded.arm, frm = frm + excluded.frm;
  DELETE FROM player_position_totals WHERE player_id = OLD.player_id AND program_id = OLD.program_id AND position = OLD.position AND year = (SELECT year FROM games WHERE id = OLD.game_id) AND OLD.position != '' AND lines = 0;
END;

