game_bench(bench_sound SOURCES ${CMAKE_CURRENT_LIST_DIR}/sound/BenchSound.cpp LIBS app_sound app_scenes)
