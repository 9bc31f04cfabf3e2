# Installs the build into PREFIX and checks the installed tree; run by ctest
# with -D BUILD_DIR=... -D PREFIX=... -D VERSION=... -D APP_ID=...
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE ${PREFIX})
execute_process(
  COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
  RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE errors)
if(NOT (result EQUAL 0))
  message(FATAL_ERROR "cmake --install failed: ${errors}")
endif()

set(help_dir ${PREFIX}/share/tarvelin/help)
set(desktop_file ${PREFIX}/share/applications/${APP_ID}.desktop)
set(metainfo_file ${PREFIX}/share/metainfo/${APP_ID}.metainfo.xml)
set(installed
  bin/tarvelin
  share/tarvelin/help/index.html
  share/tarvelin/help/conventions.html
  share/tarvelin/help/contacting.html
  share/tarvelin/help/phrases.html
  share/tarvelin/help/style.css
  share/applications/${APP_ID}.desktop
  share/icons/hicolor/scalable/apps/${APP_ID}.svg
  share/metainfo/${APP_ID}.metainfo.xml
  share/man/man6/tarvelin.6.gz)
foreach(path IN LISTS installed)
  if(NOT EXISTS ${PREFIX}/${path})
    message(FATAL_ERROR "not installed: ${path}")
  endif()
  file(SIZE ${PREFIX}/${path} size)
  if(NOT (size GREATER 0))
    message(FATAL_ERROR "missing or empty: ${path}")
  endif()
endforeach()

# The installed program runs and knows its version.
execute_process(COMMAND ${PREFIX}/bin/tarvelin --version
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT (result EQUAL 0))
  message(FATAL_ERROR "tarvelin --version exited with ${result}: ${errors}")
endif()
if(NOT ("${output}" STREQUAL "Тарвелин ${VERSION}\n"))
  message(FATAL_ERROR "tarvelin --version said: ${output}")
endif()

# F1 of the installed program opens the installed pages, not the source tree's.
execute_process(COMMAND ${PREFIX}/bin/tarvelin --help-folder
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT (result EQUAL 0))
  message(FATAL_ERROR "tarvelin --help-folder exited with ${result}: ${errors}")
endif()
string(STRIP "${output}" found)
file(REAL_PATH ${help_dir} expected)
if(NOT ("${found}" STREQUAL "${expected}"))
  message(FATAL_ERROR "the help is found in ${found}, not ${expected}")
endif()

# Every page and stylesheet a help page links to is installed beside it.
file(GLOB pages ${help_dir}/*.html)
foreach(page IN LISTS pages)
  file(READ ${page} text)
  string(REGEX MATCHALL "(href|src)=\"[^\"#:]*[#\"]" links "${text}")
  foreach(link IN LISTS links)
    string(REGEX REPLACE "^(href|src)=\"([^\"#]*).$" "\\2" target "${link}")
    if(NOT (EXISTS "${help_dir}/${target}"))
      message(FATAL_ERROR "${page} links to a missing ${target}")
    endif()
  endforeach()
endforeach()

# The menu entry starts the installed program and shows the installed icon.
file(STRINGS ${desktop_file} exec_line REGEX "^Exec=")
string(REGEX REPLACE "^Exec=([^ ]+).*" "\\1" exec_program "${exec_line}")
if(NOT (EXISTS "${PREFIX}/bin/${exec_program}"))
  message(FATAL_ERROR "Exec names ${exec_program}, not in bin/")
endif()
file(STRINGS ${desktop_file} icon_line REGEX "^Icon=")
if(NOT ("${icon_line}" STREQUAL "Icon=${APP_ID}"))
  message(FATAL_ERROR "the entry's icon is ${icon_line}")
endif()

find_program(desktop_file_validate desktop-file-validate)
if(desktop_file_validate)
  execute_process(COMMAND ${desktop_file_validate} ${desktop_file}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  if(NOT (result EQUAL 0))
    message(FATAL_ERROR "desktop-file-validate: ${output}${errors}")
  endif()
else()
  message(STATUS "desktop-file-validate not found: the menu entry is not validated")
endif()

find_program(appstreamcli appstreamcli)
if(appstreamcli)
  execute_process(COMMAND ${appstreamcli} validate --no-net ${metainfo_file}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  if(NOT (result EQUAL 0))
    message(FATAL_ERROR "appstreamcli validate: ${output}${errors}")
  endif()
else()
  message(STATUS "appstreamcli not found: the metadata is not validated")
endif()

# The manual page is a sound gzip file that man renders without warnings.
find_program(man_program man)
if(man_program)
  execute_process(COMMAND ${man_program} --warnings -E UTF-8 -l ${PREFIX}/share/man/man6/tarvelin.6.gz
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  if(NOT (result EQUAL 0))
    message(FATAL_ERROR "man failed: ${errors}")
  endif()
  if(NOT ("${errors}" STREQUAL ""))
    message(FATAL_ERROR "man warns: ${errors}")
  endif()
  string(FIND "${output}" "--help-folder" at)
  if(NOT (at GREATER -1))
    message(FATAL_ERROR "the manual page does not read as expected: ${output}")
  endif()
else()
  message(STATUS "man not found: the manual page is not rendered")
endif()
