/*
 * Reads boosters into BoosterRow values and turns those into JSON. load_boosters_where puts its
 * query together from a fixed select, the filter's condition and a fixed order, then works out the
 * fields that depend on the last closed season. Stored wishes go through parsed_display, which
 * gives no text for one it can't parse; the current wish then falls back to the stored text, while
 * a met wish stays empty.
 */
#include "app/budget/booster_rows.hpp"

#include <boost/json.hpp>
#include <SQLiteCpp/SQLiteCpp.h>

#include "app/save/columns.hpp"
#include "app/save/json_forms.hpp"
#include "engine/finance/booster_wish.hpp"

namespace hm::app {

namespace json = boost::json;

namespace {

// The select ends with an open parenthesis that kBoosterOrder closes. The loader reads columns by
// position, so a change to this list must be matched there.
constexpr const char* kBoosterSelect =
    "SELECT id, first_name || ' ' || last_name, background, capacity, enthusiasm, wish, last_gift, prior_gift, "
    "prior_enthusiasm, met_wish, met_year, joined_year, player_id FROM boosters WHERE (";
constexpr const char* kBoosterOrder = ") ORDER BY capacity DESC";

const char* filter_condition(BoosterFilter filter) {
  switch (filter) {
    case BoosterFilter::program: return "program_id = ?1";
    case BoosterFilter::departed: return "left_program = ?1 AND left_year = ?2";
  }
  // A value outside the enum gives a condition that is false for each row, so the list comes back
  // empty.
  return "0";
}

std::optional<std::string> parsed_display(std::string_view stored, const engine::Naming& naming) {
  const auto wish = engine::parse_booster_wish(stored);
  if (!wish) return std::nullopt;
  if (wish->kind == engine::WishKind::postseason) return "Make the " + naming.playoff;
  if (wish->kind == engine::WishKind::cws) return "Reach " + naming.series_trip;
  return engine::wish_text(*wish);
}

}  // namespace

std::string wish_display_text(std::string_view stored, const engine::Naming& naming) {
  if (auto text = parsed_display(stored, naming)) return *text;
  return std::string(stored);
}

std::vector<BoosterRow> load_boosters_where(SQLite::Database& db, BoosterFilter filter,
                                            std::span<const std::int64_t> params, const engine::Naming& naming,
                                            std::optional<std::int64_t> last_season) {
  SQLite::Statement q(db, std::string(kBoosterSelect) + filter_condition(filter) + kBoosterOrder);
  // SQLite counts parameters from 1, so params[0] fills ?1. The caller must pass what the filter
  // uses: the program alone, or the program and then the year for departed.
  for (std::size_t i = 0; i < params.size(); ++i) q.bind(static_cast<int>(i + 1), params[i]);
  std::vector<BoosterRow> out;
  while (q.executeStep()) {
    BoosterRow& b = out.emplace_back();
    b.id = column_i64(q, 0);
    b.name = column_text(q, 1);
    b.background = column_text(q, 2);
    b.capacity = column_i64(q, 3);
    b.enthusiasm = column_i64(q, 4);
    b.wish = wish_display_text(column_text(q, 5), naming);
    b.last_gift = column_i64(q, 6);
    b.prior_gift = column_optional_i64(q, 7);
    const std::optional<std::int64_t> prior_enthusiasm = column_optional_i64(q, 8);
    const std::optional<std::string> met_wish = column_optional_text(q, 9);
    const std::optional<std::int64_t> met_year = column_optional_i64(q, 10);
    const std::int64_t joined = column_i64(q, 11);
    b.player_id = column_optional_i64(q, 12);
    // A fall from 60 to 55 gives -5. Without a stored earlier value or a closed season the change
    // stays empty, which is not the same as 0.
    if (prior_enthusiasm && last_season) b.enthusiasm_change = b.enthusiasm - *prior_enthusiasm;
    // A wish met in an older season is left out: met_year 2030 with last_season 2031 leaves this
    // field empty.
    if (met_wish && met_year && last_season && *met_year == *last_season) b.met = parsed_display(*met_wish, naming);
    // With last_season 2030, a booster who joined in 2031 is new and one who joined in 2030 is
    // not. Before the first close nobody is.
    b.is_new = last_season && joined > *last_season;
  }
  return out;
}

json::array serialize_boosters(std::span<const BoosterRow> boosters) {
  json::array out;
  for (const BoosterRow& b : boosters) {
    json::object o;
    o["id"] = b.id;
    o["name"] = b.name;
    o["background"] = b.background;
    o["capacity"] = b.capacity;
    o["enthusiasm"] = b.enthusiasm;
    o["wish"] = b.wish;
    o["last_gift"] = b.last_gift;
    o["prior_gift"] = optional_json(b.prior_gift);
    o["enthusiasm_change"] = optional_json(b.enthusiasm_change);
    o["met"] = optional_json(b.met);
    o["new"] = b.is_new;
    o["player_id"] = optional_json(b.player_id);
    out.push_back(std::move(o));
  }
  return out;
}

}  // namespace hm::app
