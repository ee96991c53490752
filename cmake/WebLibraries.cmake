# The libraries of the browser build, as the targets the desktop build names them by.
# HERODEFENCE_WEB_PREFIX: where scripts/build-web-deps.sh installed SDL2, its companions and FreeType.
if(NOT HERODEFENCE_WEB_PREFIX)
  message(FATAL_ERROR "HERODEFENCE_WEB_PREFIX is not set: build the browser version with make web")
endif()
set(web_lib ${HERODEFENCE_WEB_PREFIX}/lib)
foreach(lib SDL2 SDL2_ttf SDL2_image SDL2_mixer freetype)
  if(NOT EXISTS ${web_lib}/lib${lib}.a)
    message(FATAL_ERROR "${web_lib}/lib${lib}.a is missing: run scripts/build-web-deps.sh (make web does)")
  endif()
endforeach()

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES ${HERODEFENCE_WEB_PREFIX}/include)

add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
set_target_properties(PkgConfig::SDL2 PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${HERODEFENCE_WEB_PREFIX}/include/SDL2;${HERODEFENCE_WEB_PREFIX}/include"
  INTERFACE_LINK_LIBRARIES
    "${web_lib}/libSDL2_image.a;${web_lib}/libSDL2_mixer.a;${web_lib}/libSDL2_ttf.a;${web_lib}/libfreetype.a;${web_lib}/libSDL2.a")

# Every source of this build: exceptions, coroutines' tail calls, and the standard library's gaps
# filled (src/app/web/compat).
set(web_compat ${CMAKE_SOURCE_DIR}/src/app/web/compat)
add_compile_options(-fexceptions -mtail-call -Wno-deprecated-experimental-coroutine
  "SHELL:-isystem ${web_compat}" "SHELL:-include ${web_compat}/StdCompat.h")
add_link_options(-fexceptions -mtail-call)
