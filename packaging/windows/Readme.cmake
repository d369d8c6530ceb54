# Writes the help as one Windows download ships it:
#     cmake -DSOURCE=<readme.txt> -DPLACE=<paragraph> -DTARGET=<copy> -P Readme.cmake
# The help is the Linux one but for the paragraph that says where the scores
# are, the one beginning "The scores are kept", which becomes PLACE. The copy
# has CRLF line ends, as Crlf.cmake writes them.
file(READ "${SOURCE}" text)
file(READ "${PLACE}" place)
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\r\n" "\n" place "${place}")
set(start "The scores are kept")
string(FIND "${text}" "\n${start}" at)
if(at LESS 0)
    message(FATAL_ERROR "${SOURCE} has no paragraph beginning \"${start}\"")
endif()
math(EXPR at "${at} + 1")
string(SUBSTRING "${text}" 0 ${at} before)
string(SUBSTRING "${text}" ${at} -1 rest)
string(FIND "${rest}" "\n\n" end)
if(end LESS 0)
    set(after "")
else()
    math(EXPR end "${end} + 1")
    string(SUBSTRING "${rest}" ${end} -1 after)
endif()
string(REPLACE "\n" "\r\n" text "${before}${place}${after}")
file(WRITE "${TARGET}" "${text}")
