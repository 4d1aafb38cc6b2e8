target_sources(platform_sdl PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Cp437.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Letterbox.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PageCanvas.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScanCodes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Scaler.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SdlAudio.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SdlHost.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SdlScreenshot.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ToneGenerator.cpp)
