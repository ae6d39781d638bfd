# Writes the page's service worker (PAGE_DIR/service-worker.js) from TEMPLATE: its
# cache is named for a digest of the page's files (FILES, a ;-list relative to
# PAGE_DIR), so that each build that changes any of them is a new cache.
# cmake -DTEMPLATE=... -DPAGE_DIR=... -DFILES=... -P web-service-worker.cmake
set(digests "")
set(quoted "")
foreach(file IN LISTS FILES)
  file(SHA256 "${PAGE_DIR}/${file}" digest)
  string(APPEND digests "${file} ${digest}\n")
  list(APPEND quoted "\"${file}\"")
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING "${version}" 0 16 BURGERSTAND_PAGE_VERSION)
list(JOIN quoted ", " BURGERSTAND_PAGE_FILES)
configure_file("${TEMPLATE}" "${PAGE_DIR}/service-worker.js" @ONLY)
