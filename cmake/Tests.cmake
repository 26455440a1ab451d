find_package(GTest REQUIRED)

# Qt defines a different folder name for each target, which would spoil the shared precompiled header.
set_target_properties(Qt6::Test PROPERTIES INTERFACE_COMPILE_DEFINITIONS QT_TESTLIB_LIB)

# Tests are compiled without optimisation: their time goes into the compiler, not into running.
add_library(morvek_test_base INTERFACE)
target_include_directories(morvek_test_base INTERFACE ${PROJECT_SOURCE_DIR}/tests)
target_link_libraries(morvek_test_base INTERFACE GTest::gtest GTest::gmock Qt6::Test)

morvek_precompiled_header(morvek_test_pch ${MORVEK_COMMON_HEADERS} <gtest/gtest.h>)
target_link_libraries(morvek_test_pch PRIVATE morvek_test_base)
target_compile_options(morvek_test_pch PRIVATE -O0)

function(morvek_use_test_folder target)
    morvek_use_folder(${target} PCH morvek_test_pch ${ARGN})
    target_link_libraries(${target} PUBLIC morvek_test_base)
    target_compile_options(${target} PRIVATE -O0)
endfunction()

# morvek_test_support(NAME [USES lib...]): a library of shared fixtures.
function(morvek_test_support name)
    add_library(${name} STATIC)
    morvek_use_test_folder(${name} ${ARGN})
endfunction()

# morvek_tests(NAME [USES lib...] [EXCLUDE file...]): the program test-NAME; each of its suites is one CTest test.
function(morvek_tests name)
    add_executable(test-${name})
    morvek_use_test_folder(test-${name} ${ARGN})
    target_link_libraries(test-${name} PRIVATE support_main)
    file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/Suites.cmake CONTENT
        "include(\"${PROJECT_SOURCE_DIR}/cmake/ListSuites.cmake\")
         morvek_list_suites(${name} \"${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/test-${name}\" \"${PROJECT_SOURCE_DIR}\")")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${CMAKE_CURRENT_BINARY_DIR}/Suites.cmake)
endfunction()
