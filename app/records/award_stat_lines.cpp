/*
 * Formats season numbers as the short texts beside an award. The small helpers fix the rounding,
 * the sign and the "---" for a zero divisor; the public functions choose which stats to show for a
 * hitter, a pitcher or a fielder and pass them through those helpers. Nothing is kept between
 * calls.
 */
#include "app/records/award_stat_lines.hpp"

#include <cmath>
#include <cstdio>

namespace hm::app {

namespace {

std::string fixed(double v, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  return buf;
}

// One decimal; a value that rounds to zero is "0.0", whatever its sign.
std::string one_decimal(double v) {
  // Without this test -0.04 would print as "-0.0".
  if (std::fabs(v) < 0.05) return "0.0";
  return fixed(v, 1);
}

// The plus depends on the rounded text: 0.26 gives "+0.3", 0.04 gives "0.0", and -0.26 brings its
// own minus.
std::string signed_one_decimal(double v) {
  const std::string text = one_decimal(v);
  return v > 0 && text != "0.0" ? "+" + text : text;
}

// Two decimals of num × scale ÷ outs, "---" without outs.
std::string per_outs(double num, double scale, std::uint32_t outs) {
  // As an ERA, 3 earned runs in 54 outs are 3 × 27 ÷ 54 = "1.50".
  if (outs == 0) return "---";
  return fixed(num * scale / static_cast<double>(outs), 2);
}

// The digit after the point counts outs, not tenths: 20 outs are "6.2".
std::string innings(std::uint32_t outs) {
  return std::to_string(outs / 3) + "." + std::to_string(outs % 3);
}

std::string count(std::uint32_t n) { return std::to_string(n); }

// Sums of several counts may pass 32 bits.
std::string rate_of(std::uint64_t n, std::uint64_t d) {
  if (d == 0) return "---";
  std::string text = fixed(static_cast<double>(n) / static_cast<double>(d), 3);
  // Tested after rounding, so 0.9996 has become "1.000" and keeps its 1.
  if (text.front() == '0') text.erase(0, 1);
  return text;
}

}  // namespace

std::string rate_text(std::uint32_t n, std::uint32_t d) { return rate_of(n, d); }

std::string award_stat_line(bool is_pitcher, const engine::BattingLine& b,
                            const engine::PitchingLine& p) {
  if (!is_pitcher) {
    return rate_text(b.h, b.ab) + ", " + count(b.hr) + " HR, " + count(b.rbi) + " RBI";
  }
  const std::string era = per_outs(p.er, 27.0, p.outs);
  // Saves must exceed wins: a pitcher with 5 of each gets the won-lost line.
  if (p.sv > p.w) return count(p.sv) + " SV, " + era + " ERA, " + count(p.so) + " SO";
  return count(p.w) + "-" + count(p.l) + ", " + era + " ERA, " + count(p.so) + " SO";
}

ExtraStats award_extra_stats(bool is_pitcher, const engine::BattingLine& b,
                             const engine::PitchingLine& p, double war) {
  if (is_pitcher) {
    // The war argument has no place in a pitcher's six pairs. In WHIP, 10 hits and 5 walks over 45
    // outs are 15 × 3 ÷ 45 = "1.00".
    return {{{innings(p.outs), "IP"},
             {per_outs(static_cast<double>(p.h) + p.bb, 3.0, p.outs), "WHIP"},
             {per_outs(p.so, 27.0, p.outs), "K/9"},
             {count(p.g), "G"},
             {count(p.gs), "GS"},
             {count(p.bb), "BB"}}};
  }
  const std::uint64_t on_base = std::uint64_t{b.h} + b.bb + b.hbp;
  const std::uint64_t chances = std::uint64_t{b.ab} + b.bb + b.hbp + b.sf;
  // A hit is already counted once in h, so a double adds 1, a triple 2 and a homer 3: 10 hits with
  // 2 doubles, a triple and a homer make 10 + 2 + 2 + 3 = 17 bases.
  const std::uint64_t bases = std::uint64_t{b.h} + b.doubles + 2ull * b.triples + 3ull * b.hr;
  return {{{rate_of(on_base, chances), "OBP"},
           {rate_of(bases, b.ab), "SLG"},
           {one_decimal(war), "WAR"},
           {count(b.g), "G"},
           {count(b.h), "H"},
           {count(b.sb), "SB"}}};
}

// With no lines the sums stay at zero and the text reads "0.0 Fld, 0.0 OAA, --- FPCT".
std::pair<std::string, ExtraStats> award_fielding_extra_stats(
    const std::vector<engine::FieldingLine>& lines, double war) {
  std::uint32_t g = 0, outs = 0;
  std::uint64_t po = 0, a = 0, e = 0;
  double fld = 0, oaa = 0;
  for (const engine::FieldingLine& l : lines) {
    g += l.g;
    outs += l.outs;
    po += l.po;
    a += l.a;
    e += l.e;
    fld += l.fld;
    oaa += l.oaa;
  }
  // 90 putouts, 8 assists and 2 errors give 98 ÷ 100, shown as ".980".
  std::string line = signed_one_decimal(fld) + " Fld, " + signed_one_decimal(oaa) + " OAA, " +
                     rate_of(po + a, po + a + e) + " FPCT";
  return {std::move(line),
          {{{innings(outs), "Inn"},
            {count(g), "G"},
            {one_decimal(war), "WAR"},
            {std::to_string(po), "PO"},
            {std::to_string(a), "A"},
            {std::to_string(e), "E"}}}};
}

}  // namespace hm::app
