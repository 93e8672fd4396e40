#pragma once
#include <string_view>

namespace hm::shell {

// The one origin whose page may drive the window: the embedded interface on its own scheme.
inline constexpr std::string_view kGameOrigin = "hallowmark://localhost";

// Whether an address is a page of the game's own origin ("hallowmark://localhost/...").
bool is_game_page(std::string_view uri);

// Whether a command call comes from the game's own page: the web view shows a game page
// and the request's Origin and Referer headers, where sent, name that origin too.
bool is_game_call(std::string_view view_uri, const char* origin, const char* referer);

// Where a navigation of the web view goes: the game's own pages stay in the window; an
// http, https, mailto or tel address that the user followed goes to the system's handler;
// anything else (other schemes, other origins, navigations no user asked for) nowhere.
enum class NavigationTarget { window, browser, nowhere };
NavigationTarget navigation_target(std::string_view uri, bool new_window, bool user_gesture);

// The answer to a call refused because it does not come from the game's page.
inline constexpr std::string_view kForeignCallError = "calls are answered only for the game's own page";

}  // namespace hm::shell
