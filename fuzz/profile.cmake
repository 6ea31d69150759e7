game_fuzz(fuzz_profile
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/profile/FuzzProfile.cpp
  LIBS screens_profile)
