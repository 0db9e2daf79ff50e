# Finds what the test suite needs beyond a compiler and CMake: GoogleTest,
# nlohmann's JSON library and Python's jsonschema module (run with Debian's
# /usr/bin/python3, as the end-to-end tests do). Sets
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
