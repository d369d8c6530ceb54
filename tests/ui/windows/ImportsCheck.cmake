# Fails unless every DLL that PROGRAM imports is one that every Windows has
# (from 7 on): the system's own kernel, window and drawing libraries, and the
# C runtime, as msvcrt or the universal C runtime's API sets. The shell and
# the common controls, which every Windows has too, are loaded at their first
# use instead: imported, they would slow the start-up and grow the program in
# memory. Lists the imports either way.
#     cmake -DOBJDUMP=... -DPROGRAM=lumaro.exe -P ImportsCheck.cmake
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND ${OBJDUMP} -p ${PROGRAM} OUTPUT_VARIABLE headers RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${OBJDUMP} cannot read ${PROGRAM}")
endif()
string(REGEX MATCHALL "DLL Name: [^\n]+" lines "${headers}")
if(NOT lines)
    message(FATAL_ERROR "${PROGRAM} imports no DLL at all: objdump's format is not the one this check reads")
endif()
set(everywhere kernel32.dll user32.dll gdi32.dll msvcrt.dll)
set(later shell32.dll comctl32.dll)
set(foreign "")
set(early "")
foreach(line ${lines})
    string(REPLACE "DLL Name: " "" dll "${line}")
    string(STRIP "${dll}" dll)
    message(STATUS "imports ${dll}")
    string(TOLOWER "${dll}" lower)
    if(lower IN_LIST later)
        list(APPEND early ${dll})
    elseif(NOT lower IN_LIST everywhere AND NOT lower MATCHES "^api-ms-win-crt-[a-z0-9-]+\\.dll$")
        list(APPEND foreign ${dll})
    endif()
endforeach()
if(foreign)
    message(FATAL_ERROR "${PROGRAM} imports DLLs that Windows does not carry: ${foreign}")
endif()
if(early)
    message(FATAL_ERROR "${PROGRAM} imports DLLs that it should load at their first use: ${early}")
endif()
