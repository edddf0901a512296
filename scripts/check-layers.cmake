# Checks the includes of src/ and tests/ against the layers of src/layers.cmake:
#   cmake -P scripts/check-layers.cmake      (the build and scripts/check-format run it)
# - src/<layer>/ includes only its own headers and those of the layers beneath it. An include
#   is followed as the compiler finds it (beside the includer first, then src/ and tests/), so
#   "../app/x.h" is the app header it names.
# - A layer that does not see the widget modules includes no header of them by its module path
#   either (<QtWidgets/QWidget> would be found through QtCore's include folder).
# - tests/<area>/ is held to the layer of its area: what its tests include, directly or
#   through a header of tests/support, is what src/<area>/ may include, except for the tests
#   listed below, which still drive their feature through a window of a higher layer.
# - src/tools/ (programs over the whole library), tests/support/, bench/ and fuzz/ may include
#   any layer.
# - tests/packaging/ is no layer's: its tests look at the built programs, the manual pages and
#   the package from outside (files and processes) and include no header of src/ at all.
# Prints every offending include and fails when there is one.
cmake_minimum_required(VERSION 3.25)
if(NOT ROOT)
  get_filename_component(ROOT "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
endif()
include(${ROOT}/src/layers.cmake)

# Tests that may reach further than their area's layer, and why.
set(ORN_TEST_EXCEPTIONS
  # The command-line converter's options are checked against the convert window of the program.
  tests/convert/tst_convertcommand.cpp
  # Every element the manuals describe must be what the wizards' builders write.
  tests/authoring/tst_manuals.cpp
  # The symbol tables and wizard dialogs are opened from the main window's menus and toolbars.
  tests/wizards/tst_symbolpickers.cpp
  tests/wizards/tst_wizarddialogs.cpp
  # Finding across the hidden joins of long lines is checked on the editor's own document.
  tests/document/tst_richtextbox.cpp)

# Test areas of no layer, which may include no layer's header.
set(ORN_TEST_AREAS_OUTSIDE packaging)

# The layers `layer` may include, itself among them.
function(allowed_layers layer out)
  set(found ${layer})
  foreach(below IN LISTS ORN_LAYER_BELOW_${layer})
    allowed_layers(${below} deeper)
    list(APPEND found ${deeper})
  endforeach()
  list(REMOVE_DUPLICATES found)
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

# The Qt modules whose headers `layer`'s code sees.
function(visible_qt layer out)
  allowed_layers(${layer} reached)
  set(found ${ORN_LAYER_QT_PRIVATE_${layer}})
  foreach(l IN LISTS reached)
    list(APPEND found ${ORN_LAYER_QT_${l}})
  endforeach()
  list(REMOVE_DUPLICATES found)
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

# The repository-relative path of the file an include names, as the compiler finds it: beside
# the includer (quoted includes only), then in src/, then in tests/. Empty for a header that
# is none of the repository's (Qt, the C++ library, libcurl).
function(resolve includer kind name out)
  get_filename_component(dir "${ROOT}/${includer}" DIRECTORY)
  set(candidates "${ROOT}/src/${name}" "${ROOT}/tests/${name}")
  if(kind STREQUAL "\"")
    list(PREPEND candidates "${dir}/${name}")
  endif()
  foreach(candidate IN LISTS candidates)
    if(EXISTS "${candidate}" AND NOT IS_DIRECTORY "${candidate}")
      cmake_path(NORMAL_PATH candidate)
      cmake_path(RELATIVE_PATH candidate BASE_DIRECTORY "${ROOT}")
      set(${out} "${candidate}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} "" PARENT_SCOPE)
endfunction()

# The includes of `file` as "<kind>|<name>" items, kind being " or <.
function(includes_of file out)
  file(STRINGS "${ROOT}/${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"][^>\"]+[>\"]")
  set(found "")
  foreach(line IN LISTS lines)
    string(REGEX MATCH "include[ \t]*([<\"])([^>\"]+)[>\"]" match "${line}")
    list(APPEND found "${CMAKE_MATCH_1}|${CMAKE_MATCH_2}")
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

# The layers a header of tests/support reaches through its includes, and through those of the
# support headers it includes.
function(support_reach header out)
  get_property(known GLOBAL PROPERTY "reach:${header}" SET)
  if(known)
    get_property(reach GLOBAL PROPERTY "reach:${header}")
    set(${out} "${reach}" PARENT_SCOPE)
    return()
  endif()
  set_property(GLOBAL PROPERTY "reach:${header}" "") # cut include cycles
  set(reach "")
  includes_of(${header} items)
  foreach(item IN LISTS items)
    string(REPLACE "|" ";" parts "${item}")
    list(GET parts 0 kind)
    list(GET parts 1 name)
    resolve(${header} "${kind}" "${name}" target)
    if(target MATCHES "^src/([^/]+)/")
      list(APPEND reach ${CMAKE_MATCH_1})
    elseif(target MATCHES "^tests/support/")
      support_reach(${target} deeper)
      list(APPEND reach ${deeper})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES reach)
  set_property(GLOBAL PROPERTY "reach:${header}" "${reach}")
  set(${out} "${reach}" PARENT_SCOPE)
endfunction()

set(failures "")
file(GLOB_RECURSE files RELATIVE "${ROOT}" "${ROOT}/src/*.cpp" "${ROOT}/src/*.h"
     "${ROOT}/tests/*.cpp" "${ROOT}/tests/*.h")
list(SORT files)
foreach(file IN LISTS files)
  if(file MATCHES "^src/tools/" OR file MATCHES "^tests/support/" OR file IN_LIST
                                                                      ORN_TEST_EXCEPTIONS)
    continue()
  endif()
  if(NOT file MATCHES "^(src|tests)/([^/]+)/")
    list(APPEND failures "${file}: no file of a layer's folder")
    continue()
  endif()
  set(place ${CMAKE_MATCH_1})
  set(layer ${CMAKE_MATCH_2})
  if(place STREQUAL "tests" AND layer IN_LIST ORN_TEST_AREAS_OUTSIDE)
    set(allowed "")
    set(qt Core)
    set(allowed_text "no layer")
  elseif(NOT layer IN_LIST ORN_LAYERS)
    list(APPEND failures "${file}: ${place}/${layer}/ is no layer of src/layers.cmake")
    continue()
  else()
    allowed_layers(${layer} allowed)
    visible_qt(${layer} qt)
    string(JOIN ", " allowed_text ${allowed})
  endif()
  includes_of(${file} items)
  foreach(item IN LISTS items)
    string(REPLACE "|" ";" parts "${item}")
    list(GET parts 0 kind)
    list(GET parts 1 name)
    resolve(${file} "${kind}" "${name}" target)
    set(reached "")
    if(target MATCHES "^src/([^/]+)/")
      set(reached ${CMAKE_MATCH_1})
    elseif(target MATCHES "^tests/support/" AND place STREQUAL "tests")
      support_reach(${target} reached)
    elseif(target STREQUAL "" AND kind STREQUAL "<" AND name MATCHES "^Qt([A-Za-z]+)/")
      if(NOT CMAKE_MATCH_1 IN_LIST qt)
        list(APPEND failures
             "${file}: includes <${name}>, a header of Qt${CMAKE_MATCH_1}, which ${layer} does not link")
      endif()
      continue()
    elseif(NOT target STREQUAL "" AND NOT target MATCHES "^tests/" AND place STREQUAL "tests")
      list(APPEND failures "${file}: includes ${name}, which is no header of src/ or tests/")
      continue()
    elseif(NOT target STREQUAL "" AND place STREQUAL "src")
      list(APPEND failures "${file}: includes ${name}, which is no header of src/")
      continue()
    endif()
    foreach(r IN LISTS reached)
      if(NOT r IN_LIST allowed)
        if(target MATCHES "^src/")
          set(what "a header of ${r}")
        else()
          set(what "which reaches ${r}")
        endif()
        list(APPEND failures
             "${file}: includes ${name}, ${what} (${layer} may include ${allowed_text})")
      endif()
    endforeach()
  endforeach()
endforeach()

if(failures)
  list(JOIN failures "\n" text)
  message(NOTICE "${text}")
  list(LENGTH failures count)
  message(FATAL_ERROR "${count} includes across the layers of src/layers.cmake")
endif()
