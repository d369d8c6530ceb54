# Writes the zip that a player downloads, its files at the top:
#     cmake -DZIP=<zip> -DSTAGE=<folder> -DFILES=<file;...> -DNAMES=<name;...>
#           -DEPOCH=<seconds> -DZIP_PROGRAM=<zip> -P Zip.cmake
# The same files give the same bytes, whatever the umask, the time zone and
# the build machine's clock: every entry has the time EPOCH (its DOS time
# taken in UTC), a fixed mode, and no other time or owner (zip -X).
file(REMOVE_RECURSE "${STAGE}")
file(MAKE_DIRECTORY "${STAGE}")
foreach(source name IN ZIP_LISTS FILES NAMES)
    file(COPY_FILE "${source}" "${STAGE}/${name}")
    set(mode OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
    if(name MATCHES "\\.exe$")
        list(APPEND mode OWNER_EXECUTE GROUP_EXECUTE WORLD_EXECUTE)
    endif()
    file(CHMOD "${STAGE}/${name}" PERMISSIONS ${mode})
endforeach()
file(REMOVE "${ZIP}")
execute_process(COMMAND touch -d @${EPOCH} -- ${NAMES}
    COMMAND_ERROR_IS_FATAL ANY WORKING_DIRECTORY "${STAGE}")
execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC ${ZIP_PROGRAM} -q -X -9 "${ZIP}" -- ${NAMES}
    COMMAND_ERROR_IS_FATAL ANY WORKING_DIRECTORY "${STAGE}")
