game_fuzz(fuzz_server_replies
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/server/FuzzServerReplies.cpp
  LIBS engine_net)
