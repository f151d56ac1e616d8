# Included by a tool's CMakeLists.txt: what it needs from the game's tree
# when it is configured on its own (cmake -S tools/<name>).
if(CMAKE_SOURCE_DIR STREQUAL CMAKE_CURRENT_SOURCE_DIR)
  set(CMAKE_CXX_STANDARD 20)
  add_compile_options(-Wall -Wextra)
endif()
if(NOT DEFINED MORVAINE_WORLD_DIR)
  set(MORVAINE_WORLD_DIR ${CMAKE_BINARY_DIR}/world)
endif()
if(NOT TARGET world)
  add_custom_target(world ALL)
endif()
