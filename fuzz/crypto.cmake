game_fuzz(fuzz_cipher_decrypt
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/crypto/FuzzCipherDecrypt.cpp
  LIBS crypto_security)
game_fuzz(fuzz_rsa_key
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/crypto/FuzzRsaKey.cpp
  LIBS crypto_security)
