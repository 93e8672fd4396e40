#!/usr/bin/env python3
"""Writes the shipped universes, the Sample League and the "Real World 2027"
naming into engine/data/universes/ from the tables beside this script.

Run from the repository root: python3 tools/universes/make_shipped_universes.py
The output depends only on these tables and engine/data/cities.csv, so a
rerun rewrites the same bytes. Coordinates come from the hometown table;
prestige is spread over each universe's range; colours come from a palette
of school colour pairs, picked by a hash of the school's name.
"""
import csv
import hashlib
import math
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

import data_300_cities as cities300  # noqa: E402
import data_fictional_d1 as d1  # noqa: E402
import data_sample_league as sample  # noqa: E402
import data_states as states  # noqa: E402

OUT = Path("engine/data/universes")
CITIES = Path("engine/data/cities.csv")
TARGET_AVERAGE = 42.0

NAMING_KEYS = ["playoff", "series", "series_short", "series_trip", "finals",
               "player_of_year", "pitcher_of_year", "freshman_of_year",
               "coach_of_year", "all_american", "all_conference", "gold_glove",
               "silver_slugger"]
DEFAULT_NAMING = {
    "playoff": "National Tournament",
    "series": "Championship Series",
    "series_short": "Championship Series",
    "series_trip": "Championship Series",
    "finals": "National Finals",
    "player_of_year": "Player of the Year",
    "pitcher_of_year": "Pitcher of the Year",
    "freshman_of_year": "Freshman of the Year",
    "coach_of_year": "Coach of the Year",
    "all_american": "All-National",
    "all_conference": "All-Conference",
    "gold_glove": "Fielding Award",
    "silver_slugger": "Hitting Award",
}

# Primary and secondary colours as schools wear them.
PALETTE = [
    ("#9E1B32", "#FFFFFF"), ("#002855", "#C99700"), ("#154734", "#FFC72C"),
    ("#7A0019", "#FFCC33"), ("#BF5700", "#FFFFFF"), ("#4F2D7F", "#F1B82D"),
    ("#0033A0", "#FFFFFF"), ("#8C1D40", "#FFC627"), ("#000000", "#CFB87C"),
    ("#00843D", "#FFFFFF"), ("#BB0000", "#A7B1B7"), ("#00274C", "#FFCB05"),
    ("#861F41", "#E5751F"), ("#CC0033", "#000000"), ("#582C83", "#FFFFFF"),
    ("#003DA5", "#E4002B"), ("#5E6A71", "#E31B23"), ("#0C2340", "#F58025"),
    ("#FF8200", "#58595B"), ("#500000", "#FFFFFF"), ("#041E42", "#A2AAAD"),
    ("#CE1141", "#13274F"), ("#006747", "#CFC493"), ("#73000A", "#000000"),
    ("#E4002B", "#FFFFFF"), ("#00205B", "#FFFFFF"), ("#C8102E", "#FFB81C"),
    ("#2D68C4", "#F2A900"), ("#660000", "#D4AF37"), ("#007A33", "#B9975B"),
    ("#004B8D", "#FDBB30"), ("#782F40", "#CEB888"), ("#231F20", "#F0B323"),
    ("#0057B8", "#B3A369"), ("#A6192E", "#7E8083"), ("#3A5DAE", "#F6EB61"),
    ("#4B116F", "#A7A8AA"), ("#006341", "#FFC72C"), ("#B3A369", "#003057"),
    ("#D50032", "#2C2A29"), ("#1D4289", "#C1C6C8"), ("#862633", "#F2EFE6"),
    ("#00629B", "#F7A800"), ("#6A2C3E", "#E8E3D3"), ("#2F5233", "#F2EFE6"),
    ("#E35205", "#002F6C"), ("#00A3AD", "#000000"), ("#8A2432", "#C4B581"),
    ("#12284C", "#CE0E2D"), ("#5F259F", "#F9E547"), ("#3C1053", "#DFD1A7"),
    ("#BA0C2F", "#1E1E1E"), ("#00356B", "#BD3039"), ("#A89968", "#0B1F3A"),
]


def fail(message):
    sys.exit("make_shipped_universes: " + message)


def load_cities():
    table = {}
    with CITIES.open(newline="", encoding="utf-8") as f:
        for row in csv.DictReader(f):
            table[(row["city"], row["state"])] = (float(row["lat"]), float(row["lon"]),
                                                  int(row["population"]))
    table.update(states.EXTRA_CITIES)
    return table


def place(table, city, state):
    key = (city, state)
    if key not in table:
        fail(f"{city}, {state} is not in the hometown table")
    return table[key]


def digest(*parts):
    return int.from_bytes(hashlib.sha256("|".join(parts).encode()).digest()[:8], "big")


def pick_colours(universe, school, taken):
    """The palette pair the school's hash lands on, skipping pairs whose
    primary another program of the same conference already wears."""
    start = digest(universe, school) % len(PALETTE)
    for step in range(len(PALETTE)):
        pair = PALETTE[(start + step) % len(PALETTE)]
        if pair[0] not in taken:
            taken.add(pair[0])
            return pair
    return PALETTE[start]


def rank_prestige(scores, top, bottom, fixed):
    """Prestige by rank of score (highest first): top for the best, bottom
    for the last, the curve between bent so the average lands near the
    target. `fixed` maps indexes to values that stay as they are."""
    order = sorted(range(len(scores)), key=lambda i: -scores[i])
    n = len(scores)

    def values(exponent):
        out = [0] * n
        for rank, i in enumerate(order):
            share = (1 - rank / (n - 1)) ** exponent
            out[i] = fixed.get(i, int(math.floor(bottom + (top - bottom) * share + 0.5)))
        return out

    lo, hi = 0.2, 5.0
    for _ in range(60):
        mid = (lo + hi) / 2
        if sum(values(mid)) / n > TARGET_AVERAGE:
            lo = mid
        else:
            hi = mid
    return values((lo + hi) / 2)


def check_unique(universe, what, values):
    seen = set()
    for v in values:
        key = v.lower()
        if key in seen:
            fail(f"{universe}: {what} {v!r} appears twice")
        seen.add(key)


class Row:
    def __init__(self, conference, school, nickname, city, state, lat, lon, prestige=None):
        self.conference, self.school, self.nickname = conference, school, nickname
        self.city, self.state, self.lat, self.lon = city, state, lat, lon
        self.prestige, self.primary, self.secondary = prestige, None, None


def finish(universe, rows, fixed):
    taken = {}
    for row in rows:
        if row.school in fixed:
            row.lat, row.lon, row.prestige, row.primary, row.secondary = fixed[row.school]
            taken.setdefault(row.conference, set()).add(row.primary)
    for row in rows:
        if row.primary is None:
            row.primary, row.secondary = pick_colours(universe, row.school,
                                                      taken.setdefault(row.conference, set()))
    check_unique(universe, "school", [r.school for r in rows])
    check_unique(universe, "nickname", [r.nickname for r in rows])
    return rows


def fictional_d1(table):
    rows = []
    for abbrev, _, top, bottom, block in d1.CONFERENCES:
        lines = [line for line in block.strip().splitlines()]
        n = len(lines)
        for i, line in enumerate(lines):
            parts = line.split("|")
            school, nickname, city, state = parts[:4]
            lat, lon, _ = place(table, city, state) if school not in d1.FIXED else (0, 0, 0)
            # Strongest first, with a little unevenness so conferences do not
            # read as arithmetic progressions.
            base = top - (top - bottom) * i / (n - 1)
            jitter = digest(d1.NAME, school) % 7 - 3
            prestige = max(bottom, min(top, int(math.floor(base + jitter + 0.5))))
            if i == 0:
                prestige = top
            rows.append(Row(abbrev, school, nickname, city, state, lat, lon, prestige))
    return finish(d1.NAME, rows, d1.FIXED)


def three_hundred_cities(table):
    rows, scores = [], []
    for abbrev, _, block in cities300.CONFERENCES:
        for line in block.strip().splitlines():
            parts = line.split("|")
            if len(parts) == 3:
                parts.insert(0, parts[0])
            school, city, state, nickname = parts
            if (city, state) == ("New York", "NY"):
                lat, lon, population = states.EXTRA_CITIES[("New York", "NY")]
            else:
                lat, lon, population = place(table, city, state)
            rows.append(Row(abbrev, school, nickname, city, state, lat, lon))
            scores.append(math.log(population))
    fixed = {i: cities300.FIXED[r.school][2] for i, r in enumerate(rows) if r.school in cities300.FIXED}
    # Only the two named rows stand at the very top.
    prestige = rank_prestige(scores, 89, 8, fixed)
    for row, p in zip(rows, prestige):
        row.prestige = p
    return finish(cities300.NAME, rows, cities300.FIXED)


def state_rows():
    out = []
    for line in states.STATES.strip().splitlines():
        code, name, city1, city2, nick1, nick2, fifty, hundred = line.split("|")
        out.append((code, name, city1, city2, nick1, nick2, fifty, hundred))
    return out


def state_weights(table):
    weight = {}
    for key, (_, _, population) in table.items():
        if key not in states.EXTRA_CITIES:
            weight[key[1]] = weight.get(key[1], 0) + population
    return weight


def the_fifty(table):
    weight = state_weights(table)
    rows, scores = [], []
    for code, name, city1, _, nick1, _, fifty, _ in state_rows():
        lat, lon, _ = place(table, city1, code)
        rows.append(Row(fifty, name, nick1, city1, code, lat, lon))
        scores.append(math.log(weight[code]))
    fixed = {i: states.FIFTY_FIXED[r.school][2] for i, r in enumerate(rows) if r.school in states.FIFTY_FIXED}
    for row, p in zip(rows, rank_prestige(scores, 92, 8, fixed)):
        row.prestige = p
    rows = order_by_conference(rows, states.FIFTY_CONFERENCES)
    return finish(states.FIFTY_NAME, rows, states.FIFTY_FIXED)


def the_hundred(table):
    weight = state_weights(table)
    rows, scores = [], []
    for code, name, city1, city2, nick1, nick2, _, hundred in state_rows():
        for school, nickname, city, share in ((name, nick1, city1, 1.0), (name + " State", nick2, city2, 0.45)):
            lat, lon, _ = place(table, city, code)
            rows.append(Row(hundred, school, nickname, city, code, lat, lon))
            scores.append(math.log(weight[code] * share))
    fixed = {i: states.HUNDRED_FIXED[r.school][2] for i, r in enumerate(rows) if r.school in states.HUNDRED_FIXED}
    for row, p in zip(rows, rank_prestige(scores, 92, 7, fixed)):
        row.prestige = p
    rows = order_by_conference(rows, states.HUNDRED_CONFERENCES)
    return finish(states.HUNDRED_NAME, rows, states.HUNDRED_FIXED)


def order_by_conference(rows, conferences):
    """Conference by conference in table order, strongest first inside each."""
    rank = {abbrev: k for k, (abbrev, _) in enumerate(conferences)}
    return sorted(rows, key=lambda r: (rank[r.conference], -r.prestige, r.school))


def crlf(lines):
    return "".join(line + "\r\n" for line in lines)


def universe_json(name, naming):
    def quoted(text):
        if any(c in text for c in '"\\') or any(ord(c) < 0x20 for c in text):
            fail(f"{text!r} needs escapes")
        return '"' + text + '"'
    lines = ["{", f'  "name": {quoted(name)},', '  "naming": {']
    for k, key in enumerate(NAMING_KEYS):
        comma = "," if k + 1 < len(NAMING_KEYS) else ""
        lines.append(f'    "{key}": {quoted(naming[key])}{comma}')
    lines += ["  }", "}"]
    return crlf(lines)


def cell(text):
    if any(c in text for c in ',"\n\r') or text != text.strip():
        fail(f"cell {text!r} would need quoting")
    return text


def programs_csv(rows):
    lines = ["conference,school,nickname,city,state,lat,lon,prestige,primary,secondary"]
    for r in rows:
        lines.append(",".join([cell(r.conference), cell(r.school), cell(r.nickname), cell(r.city),
                               cell(r.state), f"{r.lat:.3f}", f"{r.lon:.3f}", str(r.prestige),
                               r.primary, r.secondary]))
    return crlf(lines)


def conferences_csv(conferences):
    return crlf(["abbrev,name"] + [f"{cell(a)},{cell(n)}" for a, n in conferences])


def write(folder, name, text):
    path = OUT / folder / name
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(text.encode("utf-8"))
    return len(text.encode("utf-8"))


def write_universe(folder, name, naming_overrides, conferences, rows):
    naming = dict(DEFAULT_NAMING, **naming_overrides)
    write(folder, "universe.json", universe_json(name, naming))
    write(folder, "conferences.csv", conferences_csv(conferences))
    write(folder, "programs.csv", programs_csv(rows))
    counts = {a: sum(1 for r in rows if r.conference == a) for a, _ in conferences}
    prestige = [r.prestige for r in rows]
    print(f"{folder}: {len(rows)} programs, {len(conferences)} conferences, "
          f"prestige {min(prestige)}-{max(prestige)} average {sum(prestige) / len(prestige):.2f}, "
          f"sizes {list(counts.values())}")


def write_sample():
    naming = sample.NAMING
    sizes = [write("sample-league", "universe.json", universe_json(sample.NAME, naming)),
             write("sample-league", "conferences.csv", conferences_csv(sample.CONFERENCES))]
    lines = ["conference,school,nickname,city,state,lat,lon,prestige,primary,secondary"]
    lines += [",".join(line.split("|")) for line in sample.PROGRAMS.strip().splitlines()]
    sizes.append(write("sample-league", "programs.csv", crlf(lines)))
    if sizes != [570, 86, 2026]:
        fail(f"the Sample League files have {sizes} bytes")
    write("real-world-2027", "universe.json", universe_json(sample.REAL_WORLD_NAME, sample.REAL_WORLD_NAMING))


def main():
    table = load_cities()
    write_universe("builtin", d1.NAME, d1.NAMING, [(a, n) for a, n, *_ in d1.CONFERENCES], fictional_d1(table))
    write_universe("builtin-cities", cities300.NAME, cities300.NAMING,
                   [(a, n) for a, n, _ in cities300.CONFERENCES], three_hundred_cities(table))
    write_universe("builtin-fifty", states.FIFTY_NAME, states.FIFTY_NAMING, states.FIFTY_CONFERENCES,
                   the_fifty(table))
    write_universe("builtin-hundred", states.HUNDRED_NAME, states.HUNDRED_NAMING, states.HUNDRED_CONFERENCES,
                   the_hundred(table))
    write_sample()


if __name__ == "__main__":
    main()
