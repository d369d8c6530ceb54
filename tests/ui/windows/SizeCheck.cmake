# Fails when PROGRAM is larger than LIMIT bytes.
#     cmake -DPROGRAM=lumaro.exe -DLIMIT=2097152 -P SizeCheck.cmake
cmake_minimum_required(VERSION 3.25)
file(SIZE ${PROGRAM} size)
message(STATUS "${PROGRAM}: ${size} bytes")
if(size GREATER LIMIT)
    message(FATAL_ERROR "${PROGRAM} has ${size} bytes, more than ${LIMIT}")
endif()
