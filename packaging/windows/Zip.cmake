# Writes the zip that a player downloads, its files in one folder TOP, so
# that unpacking it makes that one folder:
#     cmake -DZIP=<zip> -DSTAGE=<folder> -DTOP=<name> -DFILES=<file;...> -DNAMES=<name;...>
#           -DEPOCH=<seconds> -DZIP_PROGRAM=<zip> -P Zip.cmake
# The same files give the same bytes, whatever the umask, the time zone and
# the build machine's clock: every entry has the time EPOCH (its DOS time
# taken in UTC), a fixed mode, and no other time or owner (zip -X), and the
# entries come in the order given, the folder first.
file(REMOVE_RECURSE "${STAGE}")
file(MAKE_DIRECTORY "${STAGE}/${TOP}")
file(CHMOD "${STAGE}/${TOP}" PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(entries "${TOP}/")
foreach(source name IN ZIP_LISTS FILES NAMES)
    file(COPY_FILE "${source}" "${STAGE}/${TOP}/${name}")
    set(mode OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
    if(name MATCHES "\\.exe$")
        list(APPEND mode OWNER_EXECUTE GROUP_EXECUTE WORLD_EXECUTE)
    endif()
    file(CHMOD "${STAGE}/${TOP}/${name}" PERMISSIONS ${mode})
    list(APPEND entries "${TOP}/${name}")
endforeach()
file(REMOVE "${ZIP}")
execute_process(COMMAND touch -d @${EPOCH} -- ${entries}
    COMMAND_ERROR_IS_FATAL ANY WORKING_DIRECTORY "${STAGE}")
execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC ${ZIP_PROGRAM} -q -X -9 "${ZIP}" -- ${entries}
    COMMAND_ERROR_IS_FATAL ANY WORKING_DIRECTORY "${STAGE}")
