# Writes the CTest file that runs each GoogleTest suite of a test program in a
# process of its own. Run after the program is built:
#   cmake -D PROGRAM=<test program> -D CTEST_FILE=<file> [-D ENVIRONMENT=<VAR=value>] -P TestSuites.cmake
execute_process(COMMAND "${PROGRAM}" --gtest_list_tests
    OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE result TIMEOUT 120)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} --gtest_list_tests failed (${result}):\n${listing}${errors}")
endif()

# A suite's line starts at the margin and ends with its dot (a parameterised
# suite's name may be followed by a comment); its tests' lines are indented.
string(REPLACE ";" "," listing "${listing}")
string(REGEX MATCHALL "[^\n]+" lines "${listing}")
set(script "")
foreach(line IN LISTS lines)
    if(line MATCHES "^([^ #][^ ]*)\\.( +#.*)?$")
        set(suite "${CMAKE_MATCH_1}")
        string(APPEND script "add_test([==[${suite}]==] [==[${PROGRAM}]==] [==[--gtest_filter=${suite}.*]==])\n")
        if(ENVIRONMENT)
            string(APPEND script "set_tests_properties([==[${suite}]==] PROPERTIES ENVIRONMENT [==[${ENVIRONMENT}]==])\n")
        endif()
    endif()
endforeach()

if(script STREQUAL "")
    message(FATAL_ERROR "${PROGRAM} lists no test suite")
endif()
file(WRITE "${CTEST_FILE}" "${script}")
