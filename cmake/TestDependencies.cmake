# Finds what the test suite needs beyond a compiler and CMake: GoogleTest,
# nlohmann's JSON library, Python's jsonschema module (run with Debian's
# /usr/bin/python3, as the end-to-end tests do) and the archivers whose
# archives the end-to-end tests read (run from /usr/bin). Sets
# NODARA_MISSING_TEST_PACKAGES to the Debian packages of those not found.

set(NODARA_MISSING_TEST_PACKAGES "")

find_package(GTest QUIET)
if(NOT GTest_FOUND)
  list(APPEND NODARA_MISSING_TEST_PACKAGES libgtest-dev)
endif()

find_package(nlohmann_json 3 QUIET)
if(NOT nlohmann_json_FOUND)
  list(APPEND NODARA_MISSING_TEST_PACKAGES nlohmann-json3-dev)
endif()

execute_process(
  COMMAND /usr/bin/python3 -I -c "import jsonschema"
  RESULT_VARIABLE nodara_jsonschema_status
  OUTPUT_QUIET ERROR_QUIET)
if(NOT nodara_jsonschema_status EQUAL 0)
  list(APPEND NODARA_MISSING_TEST_PACKAGES python3-jsonschema)
endif()

foreach(nodara_archiver IN ITEMS pzstd:zstd pbzip2:pbzip2 lbzip2:lbzip2 bzip2:bzip2
                        xz:xz-utils bgzip:tabix)
  string(REPLACE ":" ";" nodara_archiver "${nodara_archiver}")
  list(GET nodara_archiver 0 nodara_program)
  list(GET nodara_archiver 1 nodara_package)
  if(NOT EXISTS /usr/bin/${nodara_program})
    list(APPEND NODARA_MISSING_TEST_PACKAGES ${nodara_package})
  endif()
endforeach()
