# The page: herodefence.js, .wasm and .data (the assets and fonts, preloaded) and index.html in
# HERODEFENCE_WEB_DIST.
if(NOT HERODEFENCE_WEB_DIST)
  set(HERODEFENCE_WEB_DIST ${CMAKE_BINARY_DIR}/dist)
endif()
set(web_page ${CMAKE_SOURCE_DIR}/src/app/web/page)
file(GLOB WEB_SOURCES CONFIGURE_DEPENDS src/app/web/*.cpp)
add_executable(herodefence_web ${WEB_SOURCES})
target_link_libraries(herodefence_web PRIVATE hd_window)
set(dejavu /usr/share/fonts/truetype/dejavu)
# The packed assets are made when linking: a changed asset links again.
file(GLOB_RECURSE web_assets CONFIGURE_DEPENDS assets/*)
set_target_properties(herodefence_web PROPERTIES
  OUTPUT_NAME herodefence SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${HERODEFENCE_WEB_DIST}
  LINK_DEPENDS "${web_page}/shell.js;${web_assets}")
target_link_options(herodefence_web PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sENVIRONMENT=web
  -lidbfs.js
  "SHELL:-sEXPORTED_FUNCTIONS=['_main','_malloc','_free']"
  # SDL's sound calls Emscripten's functions from its own JavaScript, where the linker does not
  # see them (a file of names: a dollar sign would not survive make).
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web_page}/sdl-library-functions.txt
  "SHELL:-sEXPORTED_RUNTIME_METHODS=['FS','UTF8ToString','stringToUTF8','lengthBytesUTF8','addRunDependency','removeRunDependency']"
  "SHELL:--pre-js ${web_page}/shell.js"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${dejavu}/DejaVuSans.ttf@${dejavu}/DejaVuSans.ttf"
  "SHELL:--preload-file ${dejavu}/DejaVuSans-Bold.ttf@${dejavu}/DejaVuSans-Bold.ttf")
add_custom_command(TARGET herodefence_web POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy ${web_page}/index.html ${HERODEFENCE_WEB_DIST}/index.html)
