game_bench(bench_effects SOURCES ${CMAKE_CURRENT_LIST_DIR}/effects/BenchEffects.cpp
  LIBS app_scenes app_art engine_render)
