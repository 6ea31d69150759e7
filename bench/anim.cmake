game_bench(bench_anim SOURCES ${CMAKE_CURRENT_LIST_DIR}/anim/BenchAnim.cpp LIBS app_scenes table_board)
