# Code page 437 against Unicode: a library of its own, so that the tools
# (the font generator) use the same table as the platform without linking
# the rest of it.
add_library(platform_text STATIC ${CMAKE_CURRENT_LIST_DIR}/Cp437.cpp)
target_link_libraries(platform PUBLIC platform_text)
