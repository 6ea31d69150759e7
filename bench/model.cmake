game_bench(bench_model
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/model/BenchModel.cpp ${CMAKE_CURRENT_LIST_DIR}/AllocationCount.cpp
  LIBS table_model)
