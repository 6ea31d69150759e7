game_bench(bench_crypto
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/crypto/BenchCrypto.cpp
  LIBS crypto_security)
