game_fuzz(fuzz_catalogue
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/catalogue/FuzzCatalogue.cpp
  LIBS services_unplaced)
