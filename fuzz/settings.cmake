game_fuzz(fuzz_settings
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/settings/FuzzSettings.cpp
  LIBS services_server engine_ads)
