# GoogleTest and GoogleMock built from Debian's source package (googletest);
# the source gives them the names that find_package(GTest) gives on the host
# (GTest::gtest, GTest::gmock_main...). The sources are not Lumaro's: their
# warnings are not ours to fix.
set(LUMARO_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's source tree")
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
# The browser build has no threads.
if(EMSCRIPTEN)
    set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
endif()
add_subdirectory(${LUMARO_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
foreach(library gtest gtest_main gmock gmock_main)
    target_compile_options(${library} PRIVATE -w ${LUMARO_TEST_CODE_OPTIONS})
endforeach()
