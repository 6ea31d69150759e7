# Start-up to the first drawn frame in screenshot mode, and a full board's draw list per frame.
game_bench(bench_engine_render
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/engine_render/RenderBench.cpp
  LIBS app_game)
target_compile_definitions(bench_engine_render PRIVATE KLONDIKE_EXE="$<TARGET_FILE:klondike>")
add_dependencies(bench_engine_render klondike)
