target_sources(platform PRIVATE ${CMAKE_CURRENT_LIST_DIR}/Timer.cpp)
# The process-exit module sits at the top of the platform folder, which has no
# list of its own for it.
target_sources(platform PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../Process.cpp)
