game_bench(bench_engine_core SOURCES ${CMAKE_CURRENT_LIST_DIR}/engine_core.cpp ${CMAKE_CURRENT_LIST_DIR}/AllocationCount.cpp LIBS engine_tween toolkit_base)
