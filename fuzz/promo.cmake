game_fuzz(fuzz_promo
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/promo/FuzzPromo.cpp
  LIBS services_unplaced)
