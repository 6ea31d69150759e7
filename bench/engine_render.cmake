# Screenshot mode as a process and in-process, and a dealt game's draw list and its rasterising.
game_bench(bench_engine_render
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/engine_render/RenderBench.cpp
  LIBS app_game bench_headless_game)
target_compile_definitions(bench_engine_render PRIVATE KLONDIKE_EXE="$<TARGET_FILE:klondike>")
add_dependencies(bench_engine_render klondike)
