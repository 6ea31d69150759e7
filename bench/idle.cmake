game_bench(bench_idle SOURCES ${CMAKE_CURRENT_LIST_DIR}/idle/BenchIdle.cpp LIBS app_game screens_home)
