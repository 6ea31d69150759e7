game_bench(bench_board SOURCES ${CMAKE_CURRENT_LIST_DIR}/board/BenchBoard.cpp LIBS app_scenes table_board)
