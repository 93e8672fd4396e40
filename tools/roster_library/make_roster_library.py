#!/usr/bin/env python3
"""Writes engine/data/initial_rosters.qlr, the library of 1,860 ready-made
rosters of 34 players that a new world's programs start from.

  python3 tools/roster_library/make_roster_library.py

No outside data: everything comes from a PCG32 generator with a fixed seed
(the same generator as the game's Rng), so a rerun writes the same bytes.

File (little-endian): "QLR1", u32 roster count, then per roster a u8 strength
and 34 players, each u8 years (0-3), u8 position (0-10), u8 potential grade
(0 = A+ .. 11 = D-) and u16 ratings in tenths (200-800): eight for a hitter,
five for a pitcher.

The model:
- strength: about normal around 53 (sd 16), redrawn outside 12..94, and four
  rosters set to 12 and three to 94 so the whole range is present; file order
  is random.
- classes: 8 players with 3 years, 8 with 2, 9 with 1, 9 with 0, oldest first.
- positions: mostly 3 C, 2 at each other field position, 1 DH, 7 SP, 9 RP;
  about half the rosters move one to three places between positions.
- each player came in as a recruit of quality 36 + 0.2 x (strength - 12)
  (sd 5.5) and grew each year by (12 - potential) x 0.5 points, give or take
  30 %, slowing above 65; potentials follow the recruit-class chances, a grade
  or two better at strong programs and worse at weak ones. So seniors with a
  high potential are the strongest players, as the game's development makes them.
- ratings around that quality exactly as the game draws a new player's:
  position offsets, sd 7, unused gloves low, an occasional second glove, four
  passes pulling the weighted overall onto the quality.
"""

import math
import os
import struct

REPO = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = os.path.join(REPO, "engine", "data", "initial_rosters.qlr")

SEED = 0x51D2027
ROSTERS = 1860
MASK64 = (1 << 64) - 1
M = 0x5851F42D4C957F2D
INC = 0xB47C73972972B7B7


class Pcg32:
    def __init__(self, seed):
        self.state = ((seed + INC) * M + INC) & MASK64

    def next_u32(self):
        old = self.state
        self.state = (old * M + INC) & MASK64
        xorshifted = (((old >> 18) ^ old) >> 27) & 0xFFFFFFFF
        rot = old >> 59
        return ((xorshifted >> rot) | (xorshifted << ((32 - rot) & 31))) & 0xFFFFFFFF

    def uniform(self):
        return (self.next_u32() >> 8) * 5.960464477539063e-8

    def normal(self):
        return sum(self.uniform() for _ in range(12)) - 6.0

    def below(self, n):
        return min(int(self.uniform() * n), n - 1)


POSITIONS = ["C", "1B", "2B", "SS", "3B", "LF", "CF", "RF", "DH", "SP", "RP"]
BASE_MIX = [3, 2, 2, 2, 2, 2, 2, 2, 1, 7, 9]
MIX_MIN = [2, 1, 1, 1, 1, 1, 1, 1, 0, 5, 6]
MIX_MAX = [4, 3, 3, 3, 3, 3, 3, 3, 2, 9, 11]
HITTERS = range(0, 9)
PITCHERS = range(9, 11)
CLASS_YEARS = [3] * 8 + [2] * 8 + [1] * 9 + [0] * 9

WEIGHTS = [
    [25, 19, 14, 13, 17, 0, 0, 12], [30, 22, 17, 15, 0, 16, 0, 0],
    [26, 19, 14, 16, 0, 20, 0, 5], [25, 18, 14, 16, 0, 17, 0, 10],
    [27, 20, 15, 13, 0, 15, 0, 10], [28, 21, 16, 17, 0, 0, 14, 4],
    [25, 18, 14, 18, 0, 0, 20, 5], [28, 20, 15, 16, 0, 0, 14, 7],
    [36, 26, 20, 18, 0, 0, 0, 0], [8, 33, 19, 26, 14], [3, 33, 19, 30, 15],
]
# contact, power, eye, speed, glove, arm
OFFSETS = [
    [-4, -4, -3, -9, 6, 4], [1, 4, 4, -7, -10, -6], [3, -4, -3, 2, 3, -4],
    [3, -3, -4, 5, 5, 3], [1, 1, 0, -1, 1, 2], [0, 1, 1, 3, -3, -2],
    [-1, -1, -2, 7, 4, 2], [0, 3, 2, 3, -2, 5], [-3, 4, 4, -7, 0, -6],
]
POTENTIAL_CHANCES = [2, 3, 5, 8, 12, 14, 15, 14, 11, 8, 5, 3]


def clamp(v, lo, hi):
    return min(max(v, lo), hi)


def strengths(rng):
    levels = []
    while len(levels) < ROSTERS:
        level = round(53 + 16 * rng.normal())
        if 12 <= level <= 94:
            levels.append(level)
    for level, count in ((12, 4), (94, 3)):
        placed = 0
        while placed < count:
            i = rng.below(ROSTERS)
            if levels[i] not in (12, 94):
                levels[i] = level
                placed += 1
    return levels


def position_mix(rng):
    mix = list(BASE_MIX)
    if rng.uniform() < 0.45:
        return mix
    moves = 1 + rng.below(3)
    while moves:
        cross = rng.uniform() < 0.15
        giver_kind = HITTERS if rng.uniform() < 0.5 else PITCHERS
        taker_kind = (PITCHERS if giver_kind is HITTERS else HITTERS) if cross else giver_kind
        giver = giver_kind[rng.below(len(giver_kind))]
        taker = taker_kind[rng.below(len(taker_kind))]
        if giver == taker or mix[giver] <= MIX_MIN[giver] or mix[taker] >= MIX_MAX[taker]:
            continue
        mix[giver] -= 1
        mix[taker] += 1
        moves -= 1
    return mix


def potential(rng, strength):
    h = rng.uniform() * 100
    grade = 11
    for g, chance in enumerate(POTENTIAL_CHANCES):
        if h < chance:
            grade = g
            break
        h -= chance
    shift = round((53 - strength) / 25)
    return int(clamp(grade + shift, 0, 11))


def quality(rng, strength, years, grade):
    q = 36 + 0.2 * (strength - 12) + 5.5 * rng.normal()
    for _ in range(years):
        gain = max(0.0, (12 - grade) * 0.5 * (1 + 0.3 * rng.normal()))
        if q > 65:
            gain *= 0.4
        q += gain
    return q


def ratings(rng, pos, quality_points):
    q = clamp(quality_points, 25, 78)
    w = WEIGHTS[pos]
    if pos >= 9:
        values = [clamp(rng.normal() * 7 + q, 20, 80) for _ in range(5)]
    else:
        off = OFFSETS[pos]
        secondary = None
        if rng.uniform() < 0.12:
            unused = [g for g in (5, 6) if w[g] == 0]
            secondary = unused[rng.below(len(unused))]
        values = [clamp(rng.normal() * 7 + off[i] + q, 20, 80) for i in range(4)]
        values.append(clamp(rng.normal() * 7 + q + off[4], 20, 80) if w[4] > 0
                      else clamp(rng.normal() * 3 + 22, 20, 80))
        for g in (5, 6):
            if w[g] > 0:
                mean, sd = off[4] + q, 7
            elif g == secondary:
                mean, sd = min(off[4], 0) + q - 5, 7
            else:
                mean, sd = min(q - 22, 40), 5
            values.append(clamp(rng.normal() * sd + mean, 20, 80))
        values.append(clamp(rng.normal() * 7 + off[5] + q, 20, 80))
    for _ in range(4):
        d = q - sum(wi * v for wi, v in zip(w, values)) / 100
        values = [clamp(v + d, 20, 80) if wi > 0 else v for wi, v in zip(w, values)]
    return [int(clamp(math.floor(v * 10 + 0.5), 200, 800)) for v in values]


def roster(rng, strength):
    mix = position_mix(rng)
    slots = [p for p, n in enumerate(mix) for _ in range(n)]
    for i in range(len(slots) - 1, 0, -1):
        j = rng.below(i + 1)
        slots[i], slots[j] = slots[j], slots[i]
    players = sorted(zip(CLASS_YEARS, slots), key=lambda yp: (-yp[0], yp[1]))
    out = bytearray([strength])
    for years, pos in players:
        grade = potential(rng, strength)
        values = ratings(rng, pos, quality(rng, strength, years, grade))
        out += bytes([years, pos, grade])
        out += struct.pack(f"<{len(values)}H", *values)
    return bytes(out)


def main():
    rng = Pcg32(SEED)
    levels = strengths(rng)
    data = bytearray(b"QLR1") + struct.pack("<I", ROSTERS)
    for level in levels:
        data += roster(rng, level)
    with open(OUT, "wb") as f:
        f.write(data)
    print(f"wrote {ROSTERS} rosters, {len(data)} bytes, to {os.path.relpath(OUT, REPO)}"
          f"; first strength {levels[0]}")


if __name__ == "__main__":
    main()
