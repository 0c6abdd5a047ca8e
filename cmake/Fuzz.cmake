# One libFuzzer program per fuzz/Fuzz<Name>.cpp, named fuzz_<name> (FuzzVideoSettings.cpp: fuzz_video_settings),
# each linking the whole game so it calls the real reader. `tindra_fuzzers` builds them all (scripts/fuzz).
file(GLOB fuzz_support CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/fuzz/support/*.cpp)
add_library(tindra_fuzz_support STATIC ${fuzz_support})
target_include_directories(tindra_fuzz_support PUBLIC ${PROJECT_SOURCE_DIR}/fuzz)
target_link_libraries(tindra_fuzz_support PUBLIC tindra_game PRIVATE tindra_options)
# Where the scratch copy of the game's data is taken from when TINDRA_DATA_DIR is not set.
target_compile_definitions(tindra_fuzz_support PRIVATE TINDRA_SOURCE_DIR="${PROJECT_SOURCE_DIR}")

add_custom_target(tindra_fuzzers)
file(GLOB fuzz_mains CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/fuzz/Fuzz*.cpp)
foreach(source ${fuzz_mains})
  get_filename_component(stem ${source} NAME_WE)
  string(REGEX REPLACE "^Fuzz" "" stem ${stem})
  string(REGEX REPLACE "([a-z0-9])([A-Z])" "\\1_\\2" stem ${stem})
  string(TOLOWER ${stem} stem)
  add_executable(fuzz_${stem} ${source})
  target_link_libraries(fuzz_${stem} PRIVATE tindra_fuzz_support tindra_options)
  target_link_options(fuzz_${stem} PRIVATE -fsanitize=fuzzer)
  add_dependencies(tindra_fuzzers fuzz_${stem})
endforeach()
