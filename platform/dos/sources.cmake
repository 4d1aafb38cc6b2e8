target_sources(platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/DirectoryCache.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DosErrors.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DosFileSystem.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DosFileSystemFiles.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DosFileSystemSearch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DosNames.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FaultInjector.cpp)
