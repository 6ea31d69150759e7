game_fuzz(fuzz_remote_config
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/remoteconfig/FuzzRemoteConfig.cpp
  LIBS services_ui)
