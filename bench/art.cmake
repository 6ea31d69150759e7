# Start-up cost of the generated art: one face set, one back and one background.
game_bench(bench_art SOURCES ${CMAKE_CURRENT_LIST_DIR}/art/ArtBench.cpp LIBS app_art)
