# SPDX-License-Identifier: MIT
# Every header of the game, the engine, the server, the tests and the benchmarks compiled alone:
# one generated source per header that includes only it. A header that leans on what its
# includer happened to include before it fails here. No unity build and no precompiled header,
# since either would supply what the header forgot. Objects only: nothing links them.
set(dusk_check_dir "${CMAKE_BINARY_DIR}/header_check")
set(dusk_check_groups src tests bench)

foreach(group ${dusk_check_groups})
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE "${CMAKE_SOURCE_DIR}/${group}"
    "${CMAKE_SOURCE_DIR}/${group}/*.h")
  set(sources)
  foreach(header ${headers})
    string(REGEX REPLACE "\\.h$" ".cpp" source "${dusk_check_dir}/${group}/${header}")
    # Written only when it changes, so a new configure rebuilds nothing.
    file(CONFIGURE OUTPUT "${source}" CONTENT "#include \"${header}\"\n" @ONLY)
    list(APPEND sources "${source}")
  endforeach()
  add_library(dusk_header_check_${group} OBJECT ${sources})
  set_target_properties(dusk_header_check_${group} PROPERTIES UNITY_BUILD OFF)
  target_link_libraries(dusk_header_check_${group} PRIVATE dusk_outside_flags)
endforeach()

target_link_libraries(dusk_header_check_src PRIVATE dusk_app dusk_server)
target_link_libraries(dusk_header_check_tests PRIVATE dusk_testsupport)
target_include_directories(dusk_header_check_bench PRIVATE "${CMAKE_SOURCE_DIR}/bench")
target_link_libraries(dusk_header_check_bench PRIVATE dusk_game benchmark::benchmark)
