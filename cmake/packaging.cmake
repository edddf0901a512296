# The Debian package (scripts/package runs `cpack -G DEB` over this build) and what it adds to
# an installation beside the programs: the manual pages and the files Debian wants in
# share/doc/orntext. The programs, data/, help/, the icons, the menu entry and the AppStream
# description are installed by the rules above this file's include.

# The release date of the AppStream description is the date the manual pages show, so the two
# cannot disagree.
file(STRINGS ${CMAKE_SOURCE_DIR}/packaging/${ORN_APP_ID}.metainfo.xml ORN_RELEASE_LINE
     REGEX "<release [^>]*date=")
if(NOT ORN_RELEASE_LINE MATCHES "date=\"([0-9-]+)\"")
  message(FATAL_ERROR "packaging/${ORN_APP_ID}.metainfo.xml names no release date")
endif()
set(ORN_RELEASE_DATE ${CMAKE_MATCH_1})

# Manual pages: man/<page>.1 in English, man/<language>/<page>.1 translated. Each is filled in
# (version, date) to <build>/man/[<language>/]man1/<page>.1, where `man -l` reads it, and is
# installed compressed as Debian wants it (gzip -9n: no name or time stamp, so that two builds
# give the same bytes). A page is installed only with its program.
find_program(ORN_GZIP gzip REQUIRED)
file(GLOB ORN_MAN_PAGES CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/man
     ${CMAKE_SOURCE_DIR}/man/*.1 ${CMAKE_SOURCE_DIR}/man/*/*.1)
set(ORN_PACKAGE_FILES "")
foreach(page IN LISTS ORN_MAN_PAGES)
  get_filename_component(name ${page} NAME)
  get_filename_component(language ${page} DIRECTORY)
  string(REGEX REPLACE "\\.1$" "" program ${name})
  if(language)
    set(section_dir ${language}/man1)
  else()
    set(section_dir man1)
  endif()
  configure_file(man/${page} ${CMAKE_BINARY_DIR}/man/${section_dir}/${name} @ONLY)
  if(NOT TARGET ${program})
    continue()
  endif()
  set(compressed ${CMAKE_BINARY_DIR}/packaging/man/${section_dir}/${name}.gz)
  add_custom_command(OUTPUT ${compressed}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_BINARY_DIR}/man/${section_dir}/${name}
            ${CMAKE_BINARY_DIR}/packaging/man/${section_dir}/${name}
    COMMAND ${ORN_GZIP} -9nf ${CMAKE_BINARY_DIR}/packaging/man/${section_dir}/${name}
    DEPENDS ${CMAKE_BINARY_DIR}/man/${section_dir}/${name}
    COMMENT "Compressing the manual page ${section_dir}/${name}")
  install(FILES ${compressed} DESTINATION ${CMAKE_INSTALL_MANDIR}/${section_dir})
  list(APPEND ORN_PACKAGE_FILES ${compressed})
endforeach()

# Debian's copyright file and changelog, the latter compressed like the manual pages. They go
# to share/doc/orntext, the package's name, not the project's.
set(ORN_CHANGELOG ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
add_custom_command(OUTPUT ${ORN_CHANGELOG}
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/packaging/changelog
          ${CMAKE_BINARY_DIR}/packaging/changelog
  COMMAND ${ORN_GZIP} -9nf ${CMAKE_BINARY_DIR}/packaging/changelog
  DEPENDS ${CMAKE_SOURCE_DIR}/packaging/changelog
  COMMENT "Compressing the package's changelog")
list(APPEND ORN_PACKAGE_FILES ${ORN_CHANGELOG})
install(FILES packaging/copyright ${ORN_CHANGELOG}
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/orntext)
# What lintian reports about the package on purpose, and why.
install(FILES packaging/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        RENAME orntext)

# Everything that installs the build (the tests do) waits for data/, so it finds these too.
add_custom_target(orntext_package_files ALL DEPENDS ${ORN_PACKAGE_FILES})
add_dependencies(orntext_data orntext_package_files)

# The package. Its dependencies are what dpkg-shlibdeps finds the programs linked against; only
# what the programs load at run time by name, which it cannot see, is listed here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orntext)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR Quorvan)
set(CPACK_PACKAGE_CONTACT "Quorvan <orntext@quorvan.example>")
set(CPACK_PACKAGE_HOMEPAGE_URL https://quorvan.example/orntext/)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor for plain text, RTF and web pages")
set(CPACK_PACKAGE_DESCRIPTION
  "A fast desktop editor for plain text, formatted text (RTF) and hand-written
web sources (HTML, CSS, scripts), with a Czech user interface. Documents
open in windows inside one main window.

In the WWW work mode it helps write HTML: tag menus and toolbars that wrap
the selection, HTML and CSS code assistants, wizard dialogs, a live web
preview, RTF to HTML conversion and HTML compression. It also finds and
replaces, prints with a preview and has a built-in FTP client.

orntext-convert converts RTF to HTML and compresses HTML on the command
line.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Installed programs lose their symbols (the build folder keeps them for debugging).
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_NAME orntext)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION editors)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's own dialogs and buttons speak Czech through Qt's translation files, which the program
# loads by name.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-translations-l10n")
# The toolbar icons draw their letters in DejaVu when it is there; any other font will do.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_THREADS 0)
include(CPack)
