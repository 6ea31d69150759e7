game_fuzz(fuzz_prefs SOURCES ${CMAKE_CURRENT_LIST_DIR}/prefs/FuzzPrefs.cpp LIBS engine_store)
