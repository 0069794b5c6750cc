# Writes the page of the browser build with the build's name in it: the hash
# of its program, so what the browser keeps for one build is not taken for another's.
#   cmake -DWASM=barricade.wasm -DPAGE_IN=web/index.html -DPAGE_OUT=build-web/index.html -P web_page.cmake
file(SHA256 ${WASM} hash)
string(SUBSTRING ${hash} 0 16 BUILD_ID)
configure_file(${PAGE_IN} ${PAGE_OUT} @ONLY)
