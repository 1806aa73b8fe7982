# Flags of the fuzzing build (preset "fuzz", clang only): coverage for libFuzzer and the address
# and undefined-behaviour sanitizers on every object, the core library's included, so that the
# fuzzer sees and checks the code it drives.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "The fuzz targets need clang (use the \"fuzz\" preset).")
endif()
add_compile_options(-O1 -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                    -fno-sanitize-recover=undefined)
add_link_options(-fsanitize=address,undefined)
