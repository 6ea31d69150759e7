game_bench(bench_engine_core SOURCES ${CMAKE_CURRENT_LIST_DIR}/engine_core.cpp LIBS engine_tween toolkit_base)
