game_fuzz(fuzz_stats
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/stats/FuzzStats.cpp
  LIBS services_server)
