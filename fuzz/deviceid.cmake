game_fuzz(fuzz_device_id
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/deviceid/FuzzDeviceId.cpp
  LIBS engine_os)
