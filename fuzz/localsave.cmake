game_fuzz(fuzz_localsave SOURCES ${CMAKE_CURRENT_LIST_DIR}/localsave/FuzzLocalSave.cpp LIBS services_content)
