# Writes a copy of a text file with CRLF line ends:
#     cmake -DSOURCE=<file> -DTARGET=<copy> -P Crlf.cmake
# Lines that end in CRLF already keep one CR.
file(READ "${SOURCE}" text)
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
file(WRITE "${TARGET}" "${text}")
