/*
 * Decides by origin which pages, command calls and navigations belong to the game, with
 * is_game_page as the test that the other two functions build on.
 */
#include "shell/desktop/game_origin.hpp"

#include <string>

#include "shell/common/process.hpp"

namespace hm::shell {

bool is_game_page(std::string_view uri) {
  if (uri.substr(0, kGameOrigin.size()) != kGameOrigin) return false;
  std::string_view rest = uri.substr(kGameOrigin.size());
  return rest.empty() || rest.front() == '/';
}

bool is_game_call(std::string_view view_uri, const char* origin, const char* referer) {
  if (!is_game_page(view_uri)) return false;
  if (origin != nullptr && std::string_view(origin) != kGameOrigin) return false;
  return referer == nullptr || is_game_page(referer);
}

NavigationTarget navigation_target(std::string_view uri, bool new_window, bool user_gesture) {
  // No second window: a game page asked for in a new one is dropped.
  if (is_game_page(uri)) return new_window ? NavigationTarget::nowhere : NavigationTarget::window;
  if (user_gesture && is_external_link(std::string(uri))) return NavigationTarget::browser;
  return NavigationTarget::nowhere;
}

}  // namespace hm::shell
