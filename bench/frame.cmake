game_bench(bench_frame SOURCES ${CMAKE_CURRENT_LIST_DIR}/frame/BenchFrame.cpp LIBS app_game screens)
