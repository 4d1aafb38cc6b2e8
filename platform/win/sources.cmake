# The Windows-like services of the screen saver: windows and the message
# loop, device contexts, profiles, resources, dialogs, the saver library.
# A library of its own: only the saver needs a font rasteriser and
# password hashing.
#
# Below it `platform_win_bitmap`: indexed bitmaps and their files, which
# need nothing at all, so the art tool links only them.
add_library(platform_win_bitmap STATIC
  ${CMAKE_CURRENT_LIST_DIR}/Bitmap.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Dib.cpp)

add_library(platform_win STATIC)
pkg_check_modules(SDL2_TTF REQUIRED IMPORTED_TARGET SDL2_ttf)
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
pkg_check_modules(SODIUM REQUIRED IMPORTED_TARGET libsodium)
target_sources(platform_win PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Controls.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Dialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DialogFont.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DialogFrame.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Gdi.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MessageBox.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PasswordStore.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Profile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Resources.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScreenSaver.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SecretText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Window.cpp)
# The font libraries are loaded when a dialog first needs its font
# (DialogFont.cpp): only their headers are used here. SDL itself frees
# the pictures SDL_ttf draws.
target_include_directories(platform_win PRIVATE ${SDL2_TTF_INCLUDE_DIRS} ${FONTCONFIG_INCLUDE_DIRS})
target_link_libraries(platform_win PUBLIC platform platform_win_bitmap PRIVATE PkgConfig::SDL2 PkgConfig::SODIUM ${CMAKE_DL_LIBS})
