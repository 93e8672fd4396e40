# The desktop program as a Linux application: the window icon compiled into the program,
# and the install rules for the program, its menu entry, its icons and its AppStream file.
# Every raster icon is rendered from the one vector design by rsvg-convert.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
find_program(PIXBUF_CSOURCE gdk-pixbuf-csource REQUIRED)
include(GNUInstallDirs)

set(HM_ICON_SVG ${CMAKE_SOURCE_DIR}/ui/scripts/app-icon.svg)
set(HM_ICON_DIR ${CMAKE_BINARY_DIR}/icons)
set(HM_ICON_SIZES 32 128 256)
set(HM_ICON_PNGS "")
foreach(size ${HM_ICON_SIZES})
  set(png ${HM_ICON_DIR}/${size}x${size}/${HM_APP_ID}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${HM_ICON_DIR}/${size}x${size}
    COMMAND ${RSVG_CONVERT} --width=${size} --height=${size} --output=${png} ${HM_ICON_SVG}
    DEPENDS ${HM_ICON_SVG}
    COMMENT "Rendering the ${size} px application icon" VERBATIM)
  list(APPEND HM_ICON_PNGS ${png})
endforeach()
add_custom_target(hm_icons ALL DEPENDS ${HM_ICON_PNGS})

# The 32 px icon as raw 8-bit RGBA (4,096 bytes), for the window.
set(HM_WINDOW_ICON ${CMAKE_BINARY_DIR}/gen/window_icon_pixels.h)
add_custom_command(OUTPUT ${HM_WINDOW_ICON}
  COMMAND sh -c "\"$0\" --raw --macros --name=hm_window_icon \"$1\" > \"$2\""
          ${PIXBUF_CSOURCE} ${HM_ICON_DIR}/32x32/${HM_APP_ID}.png ${HM_WINDOW_ICON}
  DEPENDS ${HM_ICON_DIR}/32x32/${HM_APP_ID}.png
  COMMENT "Converting the window icon to raw pixels" VERBATIM)
target_sources(hallowmark PRIVATE ${HM_WINDOW_ICON})
target_include_directories(hallowmark PRIVATE ${CMAKE_BINARY_DIR}/gen)

set(HM_LINUX_DIR ${CMAKE_CURRENT_LIST_DIR})
configure_file(${HM_LINUX_DIR}/app.desktop.in ${CMAKE_BINARY_DIR}/${HM_APP_ID}.desktop @ONLY)
configure_file(${HM_LINUX_DIR}/app.metainfo.xml.in ${CMAKE_BINARY_DIR}/${HM_APP_ID}.metainfo.xml
  @ONLY)

install(TARGETS hallowmark RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_BINARY_DIR}/${HM_APP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/${HM_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size ${HM_ICON_SIZES})
  install(FILES ${HM_ICON_DIR}/${size}x${size}/${HM_APP_ID}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${HM_ICON_SVG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
  RENAME ${HM_APP_ID}.svg)
