# Runs the game (RUN: the runner and the program) in an empty FOLDER and
# fails unless it ends at once with 1, says why on standard error and leaves
# the folder empty.
#     cmake "-DRUN=cmake/wine.sh;PREFIX;lumaro.exe" -DFOLDER=... -P NoDisplayCheck.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${FOLDER})
file(MAKE_DIRECTORY ${FOLDER})
execute_process(COMMAND ${RUN} WORKING_DIRECTORY ${FOLDER} TIMEOUT 60
    RESULT_VARIABLE status ERROR_VARIABLE errors OUTPUT_QUIET)
if(NOT status STREQUAL "1")
    message(FATAL_ERROR "the game ended with ${status}, not 1; standard error: ${errors}")
endif()
if(NOT errors MATCHES "cannot open a window")
    message(FATAL_ERROR "the game did not say that it cannot open a window: ${errors}")
endif()
file(GLOB left ${FOLDER}/*)
if(left)
    message(FATAL_ERROR "the game left files behind: ${left}")
endif()
