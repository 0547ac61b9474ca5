# Writes the CTest file that runs each GoogleTest suite of a test program in a
# process of its own. Run after the program is built:
#   cmake -D PROGRAM=<test program> -D CTEST_FILE=<file> -D TIMEOUT=<seconds>
#         [-D ENVIRONMENT=<VAR=value>] [-D SERIAL_SUITES=<suite>,<suite>...] -P TestSuites.cmake
cmake_minimum_required(VERSION 3.22)

if(NOT TIMEOUT)
    message(FATAL_ERROR "no TIMEOUT given: a hung suite would run without end")
endif()

execute_process(COMMAND "${PROGRAM}" --gtest_list_tests
    OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE result TIMEOUT 120)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} --gtest_list_tests failed (${result}):\n${listing}${errors}")
endif()

# A suite's line starts at the margin and ends with its dot (a parameterised
# suite's name may be followed by a comment); its tests' lines are indented.
string(REPLACE ";" "," listing "${listing}")
string(REPLACE "," ";" serial_suites "${SERIAL_SUITES}")
string(REGEX MATCHALL "[^\n]+" lines "${listing}")
set(script "")
set(suites "")
foreach(line IN LISTS lines)
    if(line MATCHES "^([^ #][^ ]*)\\.( +#.*)?$")
        set(suite "${CMAKE_MATCH_1}")
        list(APPEND suites "${suite}")
        string(APPEND script "add_test([==[${suite}]==] [==[${PROGRAM}]==] [==[--gtest_filter=${suite}.*]==])\n")
        string(APPEND script "set_tests_properties([==[${suite}]==] PROPERTIES TIMEOUT ${TIMEOUT})\n")
        if(ENVIRONMENT)
            string(APPEND script "set_tests_properties([==[${suite}]==] PROPERTIES ENVIRONMENT [==[${ENVIRONMENT}]==])\n")
        endif()
        if(suite IN_LIST serial_suites)
            string(APPEND script "set_tests_properties([==[${suite}]==] PROPERTIES RUN_SERIAL TRUE)\n")
        endif()
    endif()
endforeach()

if(script STREQUAL "")
    message(FATAL_ERROR "${PROGRAM} lists no test suite")
endif()
foreach(suite IN LISTS serial_suites)
    if(NOT suite IN_LIST suites)
        message(FATAL_ERROR "${PROGRAM} has no suite ${suite} to run alone")
    endif()
endforeach()
file(WRITE "${CTEST_FILE}" "${script}")
