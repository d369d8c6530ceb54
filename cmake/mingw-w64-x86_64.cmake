# Cross-builds Lumaro for 64-bit Windows on Debian with mingw-w64, with the
# compiler of the POSIX thread model (std::thread and std::mutex need it):
#     cmake -S . -B build-windows -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
# Programs that the build runs (the tests, their discovery) run under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(LUMARO_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${LUMARO_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${LUMARO_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${LUMARO_MINGW}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${LUMARO_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# A program is one file: libstdc++, libgcc and winpthread are linked in, so it
# needs no DLL that Windows itself lacks. It carries no time of its linking,
# so that the same tree gives the same program, and the same downloads.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -Wl,--no-insert-timestamp")

# Each build keeps a Wine prefix of its own, made on first use.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine.sh ${CMAKE_BINARY_DIR}/wine)
