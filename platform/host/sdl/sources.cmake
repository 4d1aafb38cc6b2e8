add_library(platform_sdl STATIC)
target_sources(platform_sdl PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/EventTranslator.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EventWait.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HostWindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Letterbox.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NearestMapping.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PageCanvas.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Presenter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProgramHost.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProgramWindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QuietAlsa.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScanCodes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Scaler.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SdlAudio.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SdlHost.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SdlScreenshot.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ToneGenerator.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WindowIcon.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WindowOptions.cpp)

target_link_libraries(platform_sdl PUBLIC platform PkgConfig::SDL2)
# The idle wait polls the X connection's descriptor (EventWait.cpp): Xlib's
# header, no Xlib call, so the programs do not link libX11.
pkg_check_modules(X11 REQUIRED IMPORTED_TARGET x11)
target_include_directories(platform_sdl PRIVATE ${X11_INCLUDE_DIRS})

# What takes Xlib itself, for the programs that name it in their
# WindowSetup: presenting through an image shared with the X server
# (sdl::makeX11WindowImage, MIT-SHM from libXext, a scaled page scaled by
# the server through libXrender), and, for the saver alone,
# the windows an X screen-saver framework hands over (finding the root
# window, following a foreign window's size and end and surviving its
# destruction: sdl::makeX11ForeignWindows).
pkg_check_modules(XEXT REQUIRED IMPORTED_TARGET xext)
pkg_check_modules(XRENDER REQUIRED IMPORTED_TARGET xrender)
add_library(platform_sdl_x11 STATIC ${CMAKE_CURRENT_LIST_DIR}/ForeignWindow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/X11WindowImage.cpp)
target_link_libraries(platform_sdl_x11 PUBLIC platform_sdl PRIVATE PkgConfig::X11 PkgConfig::XEXT PkgConfig::XRENDER)
