# The fake lives with the tests; a benchmark-only build (GAME_TESTS off) adds it here.
if(NOT TARGET tests_fakes)
  add_subdirectory(${PROJECT_SOURCE_DIR}/tests/fakes ${CMAKE_BINARY_DIR}/bench/fakes)
endif()
game_bench(bench_net SOURCES ${CMAKE_CURRENT_LIST_DIR}/net/BenchNet.cpp LIBS engine_net tests_fakes)
