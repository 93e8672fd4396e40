#include "shell/desktop/desktop_shell.hpp"

// Generated at build time from the 32 px application icon: HM_WINDOW_ICON_PIXEL_DATA and
// its width, height and row stride, 8-bit RGBA, not premultiplied.
#include "window_icon_pixels.h"

namespace hm::shell {

static_assert(HM_WINDOW_ICON_WIDTH == 32 && HM_WINDOW_ICON_HEIGHT == 32 &&
              HM_WINDOW_ICON_BYTES_PER_PIXEL == 4 && HM_WINDOW_ICON_ROWSTRIDE == 32 * 4);

void set_window_icon(GtkWindow* window) {
  // The pixels are static, so the pixbuf can borrow them.
  GdkPixbuf* icon = gdk_pixbuf_new_from_data(HM_WINDOW_ICON_PIXEL_DATA, GDK_COLORSPACE_RGB, TRUE,
                                             8, HM_WINDOW_ICON_WIDTH, HM_WINDOW_ICON_HEIGHT,
                                             HM_WINDOW_ICON_ROWSTRIDE, nullptr, nullptr);
  gtk_window_set_icon(window, icon);
  g_object_unref(icon);
}

}  // namespace hm::shell
