# The manual pages of the programs; what they add to an installation beside the programs,
# data/, help/, the icons, the menu entry and the AppStream description, which the rules above
# this file's include install.

# A program added to src/tools that an installation carries; built only on branches that have it.
if(TARGET orntext-check)
  install(TARGETS orntext-check RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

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

# Everything that installs the build (the tests do) waits for data/, so it finds these too.
add_custom_target(orntext_package_files ALL DEPENDS ${ORN_PACKAGE_FILES})
add_dependencies(orntext_data orntext_package_files)
