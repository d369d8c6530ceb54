# Builds Lumaro for the browser with Debian's Emscripten (emscripten,
# node-acorn):
#     cmake -S . -B build-web -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/emscripten.cmake
# Programs that the build runs (the tests, their discovery) run under node.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

# Debian's emcc finds its JavaScript parser (acorn) in Debian's node modules,
# at every compile and link.
set(ENV{NODE_PATH} /usr/share/nodejs)
set(CMAKE_CXX_COMPILER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
set(CMAKE_CXX_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
set(CMAKE_C_COMPILER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
set(CMAKE_C_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)

# Exceptions on: the handlers' catch must see what the file steps throw. The
# same flag on every object and at the link, or libc++ comes without them.
set(CMAKE_CXX_FLAGS_INIT "-fexceptions")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fexceptions")

find_program(LUMARO_NODE node REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${LUMARO_NODE})
