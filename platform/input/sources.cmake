target_sources(platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/KeyTable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Keyboard.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Mouse.cpp)
