# Fails unless COPY is SOURCE line for line, with every line ended by CRLF:
#     cmake -DSOURCE=<file> -DCOPY=<copy> -P CrlfCheck.cmake
# file(READ) as text turns CRLF into LF, so the files are read as bytes, in
# hex, each byte followed by a space: "0d 0a " is a CRLF.
function(ReadBytes file out)
    file(READ "${file}" hex HEX)
    string(REGEX REPLACE "(..)" "\\1 " bytes "${hex}")
    set(${out} "${bytes}" PARENT_SCOPE)
endfunction()

ReadBytes("${SOURCE}" source)
ReadBytes("${COPY}" copy)
if(NOT copy MATCHES "0d 0a ")
    message(FATAL_ERROR "${COPY} has no CRLF line end")
endif()
string(REPLACE "0d 0a " "" joined "${copy}")
if(joined MATCHES "0a ")
    message(FATAL_ERROR "${COPY} has a line that ends in LF alone")
endif()
if(joined MATCHES "0d ")
    message(FATAL_ERROR "${COPY} has a CR that ends no line")
endif()
string(REPLACE "0d 0a " "0a " lines "${copy}")
if(NOT lines STREQUAL source)
    message(FATAL_ERROR "${COPY} does not hold the lines of ${SOURCE}")
endif()
