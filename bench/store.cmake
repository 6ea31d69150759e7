game_bench(bench_store
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/store/BenchStore.cpp
  LIBS engine_store)
# Not a benchmark (scripts/bench runs only bench_*): kill -9 trials of the saved game, run by hand.
add_executable(store_kill_trials ${CMAKE_CURRENT_LIST_DIR}/store/KillTrials.cpp)
target_link_libraries(store_kill_trials PRIVATE bench_headless_game)
