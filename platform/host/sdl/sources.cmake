target_sources(platform_sdl PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/EventWait.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ForeignWindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Letterbox.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PageCanvas.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProgramHost.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProgramWindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScanCodes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Scaler.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SdlAudio.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SdlHost.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SdlScreenshot.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ToneGenerator.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WindowIcon.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WindowOptions.cpp)

# Windows handed over by an X screen-saver framework are X windows: finding
# the root window and following a foreign window's size and end take Xlib,
# which SDL itself already depends on.
pkg_check_modules(X11 REQUIRED IMPORTED_TARGET x11)
target_link_libraries(platform_sdl PRIVATE PkgConfig::X11)
