target_sources(platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/PrintJob.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Printer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SpoolerText.cpp)
