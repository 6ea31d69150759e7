game_bench(bench_frame SOURCES ${CMAKE_CURRENT_LIST_DIR}/frame/BenchFrame.cpp LIBS bench_headless_game)
