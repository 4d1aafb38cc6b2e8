target_sources(platform PRIVATE ${CMAKE_CURRENT_LIST_DIR}/Video.cpp)
target_sources(platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Canvas.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ChangedAreas.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Graphics.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Lines.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Polygon.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FontData.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Images.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Gif.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../host/PngWriter.cpp)
