game_bench(bench_store
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/store/BenchStore.cpp
  LIBS engine_store)
