game_fuzz(fuzz_savegame
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/savegame/FuzzSavegame.cpp
  LIBS table_model)
