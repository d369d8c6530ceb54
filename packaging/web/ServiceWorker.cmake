# Writes the site's service worker: the list of its files and a cache name
# from their contents. cmake -DSITE=<folder> -DTEMPLATE=<in> -DFILES=<a,b,...> -P ServiceWorker.cmake
set(hashes "")
set(list "\"./\"")
string(REPLACE "," ";" FILES "${FILES}")
foreach(file ${FILES})
    file(SHA256 "${SITE}/${file}" hash)
    string(APPEND hashes "${hash}${file}")
    string(APPEND list ", \"${file}\"")
endforeach()
string(SHA256 LUMARO_SITE_HASH "${hashes}")
string(SUBSTRING "${LUMARO_SITE_HASH}" 0 16 LUMARO_SITE_HASH)
set(LUMARO_SITE_FILE_LIST "${list}")
configure_file("${TEMPLATE}" "${SITE}/service-worker.js" @ONLY)
