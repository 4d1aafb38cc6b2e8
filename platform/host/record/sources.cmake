target_sources(platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/InputRecording.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LastFrame.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RecordOptions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RecordingHost.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ReplayHost.cpp)
