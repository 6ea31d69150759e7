game_fuzz(fuzz_idlist SOURCES ${CMAKE_CURRENT_LIST_DIR}/idlist/FuzzIdList.cpp LIBS services_content)
