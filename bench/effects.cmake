game_bench(bench_effects SOURCES ${CMAKE_CURRENT_LIST_DIR}/effects/BenchEffects.cpp
  LIBS table_effects table_board table_views app_art engine_render)
