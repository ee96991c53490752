# What an installed game needs besides the program: its content, the desktop entry, the icon, the
# AppStream metadata, the manual page, the license and the changelog; and the Debian package
# that carries them all (`make package`: CPack's DEB generator).

set(HERODEFENCE_APP_ID "example.c_seed_0942cd22.herodefence" CACHE STRING
    "The reverse-domain name of the desktop entry, the icon and the AppStream component")
set(HERODEFENCE_HOMEPAGE "https://c-seed-0942cd22.example/herodefence" CACHE STRING
    "The game's home page; its screenshots/ folder holds the pictures the AppStream metadata shows")

# Every release in packaging/changelog, newest first: its version and date (YYYY-MM-DD).
file(STRINGS ${CMAKE_SOURCE_DIR}/packaging/changelog changelog_lines)
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
set(HERODEFENCE_RELEASES "")
set(HERODEFENCE_RELEASE_DATE "")
foreach(line IN LISTS changelog_lines)
  if(line MATCHES "^herodefence \\(([^)]+)\\)")
    set(release_version ${CMAKE_MATCH_1})
  elseif(line MATCHES "^ -- (.+ <[^>]+>)  [A-Z][a-z][a-z], ([0-9]+) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
    if(NOT HERODEFENCE_MAINTAINER)
      set(HERODEFENCE_MAINTAINER "${CMAKE_MATCH_1}")
    endif()
    list(FIND months ${CMAKE_MATCH_3} month)
    if(month LESS 0)
      message(FATAL_ERROR "packaging/changelog: '${CMAKE_MATCH_3}' in '${line}' is not a month")
    endif()
    math(EXPR month "${month} + 1")
    string(LENGTH "${CMAKE_MATCH_2}" day_digits)
    set(day ${CMAKE_MATCH_2})
    if(day_digits EQUAL 1)
      set(day "0${day}")
    endif()
    if(month LESS 10)
      set(month "0${month}")
    endif()
    set(date "${CMAKE_MATCH_4}-${month}-${day}")
    if(NOT HERODEFENCE_RELEASE_DATE)
      set(HERODEFENCE_RELEASE_DATE ${date})
    endif()
    string(APPEND HERODEFENCE_RELEASES "    <release version=\"${release_version}\" date=\"${date}\"/>\n")
  endif()
endforeach()
if(NOT HERODEFENCE_RELEASE_DATE)
  message(FATAL_ERROR "packaging/changelog: no entry ends with a ' -- Name <address>  Day, DD Mon YYYY ...' line")
endif()
string(STRIP "${HERODEFENCE_RELEASES}" HERODEFENCE_RELEASES)
set(HERODEFENCE_RELEASES "    ${HERODEFENCE_RELEASES}")

target_compile_definitions(herodefence PRIVATE HERODEFENCE_VERSION="${PROJECT_VERSION}")

# The manual page, written by a program from the same option, command and key lists the game uses.
add_executable(herodefence-manpage tools/herodefence-manpage.cpp)
target_link_libraries(herodefence-manpage PRIVATE hd_window hd_cli)
target_compile_definitions(herodefence-manpage PRIVATE
  HERODEFENCE_VERSION="${PROJECT_VERSION}" HERODEFENCE_RELEASE_DATE="${HERODEFENCE_RELEASE_DATE}")

set(out ${CMAKE_BINARY_DIR}/packaging)
file(MAKE_DIRECTORY ${out})
add_custom_command(OUTPUT ${out}/herodefence.6 ${out}/herodefence.6.gz
  COMMAND herodefence-manpage ${out}/herodefence.6
  COMMAND gzip -9n -c ${out}/herodefence.6 > ${out}/herodefence.6.gz
  DEPENDS herodefence-manpage VERBATIM)
add_custom_command(OUTPUT ${out}/changelog.gz
  COMMAND gzip -9n -c ${CMAKE_SOURCE_DIR}/packaging/changelog > ${out}/changelog.gz
  DEPENDS ${CMAKE_SOURCE_DIR}/packaging/changelog VERBATIM)

# The icon: the SVG drawn by scripts/make_art.py, and PNGs of it at the sizes desktops ask for.
set(icon_svg ${CMAKE_SOURCE_DIR}/packaging/herodefence.svg)
set(icon_pngs "")
foreach(size 64 128 256)
  add_custom_command(OUTPUT ${out}/icon-${size}.png
    COMMAND svg2png ${icon_svg} ${out}/icon-${size}.png ${size}
    DEPENDS svg2png ${icon_svg} VERBATIM)
  list(APPEND icon_pngs ${out}/icon-${size}.png)
  install(FILES ${out}/icon-${size}.png DESTINATION share/icons/hicolor/${size}x${size}/apps
          RENAME ${HERODEFENCE_APP_ID}.png)
endforeach()
add_custom_target(herodefence-desktop-files ALL
  DEPENDS ${out}/herodefence.6.gz ${out}/changelog.gz ${icon_pngs})

configure_file(packaging/herodefence.desktop.in ${out}/${HERODEFENCE_APP_ID}.desktop @ONLY)
configure_file(packaging/herodefence.metainfo.xml.in ${out}/${HERODEFENCE_APP_ID}.metainfo.xml @ONLY)

install(TARGETS herodefence RUNTIME DESTINATION games)
install(DIRECTORY assets/ DESTINATION share/games/herodefence)
install(FILES packaging/copyright ${out}/changelog.gz DESTINATION share/doc/herodefence)
install(FILES ${out}/herodefence.6.gz DESTINATION share/man/man6)
install(FILES ${out}/${HERODEFENCE_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${out}/${HERODEFENCE_APP_ID}.metainfo.xml DESTINATION share/metainfo)
install(FILES ${icon_svg} DESTINATION share/icons/hicolor/scalable/apps RENAME ${HERODEFENCE_APP_ID}.svg)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME herodefence)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGE_CONTACT "${HERODEFENCE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${HERODEFENCE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${HERODEFENCE_HOMEPAGE}")
# The libraries come from what the program links; the font the window draws with is a file it opens.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "hero-defence game with idle elements")
# CPack puts the summary first: the long description follows it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Four heroes, a swordsman, an archer, a wizard and a healer, hold a defended
point against waves of enemies. Silver buys upgrade cards inside a run, gold
buys permanent upgrades between runs, diamonds buy talents, and an idle chest
fills over real time. The game plays in a window, or headless from a script.")
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
