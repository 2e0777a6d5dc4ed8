# Installs the build as a packager does (DESTDIR, prefix /usr) and checks the tree a user gets: the
# files and only those, the installed Velto answering, the helpers found from where it runs, and a
# valid desktop entry. Run by CTest with BUILD_DIR, VERSION and APP_TESTS (the application's test
# executable, whose command-line tool cases run from the installed bin/ as Velto would).
set(root ${BUILD_DIR}/install-test)
set(prefix ${root}/usr)
file(REMOVE_RECURSE ${root})

function(run)
  cmake_parse_arguments(ARG "" "OUTPUT" "COMMAND" ${ARGN})
  execute_process(COMMAND ${ARG_COMMAND} RESULT_VARIABLE result OUTPUT_VARIABLE output
                  ERROR_VARIABLE output OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${ARG_COMMAND} failed (${result}):\n${output}")
  endif()
  if(ARG_OUTPUT)
    set(${ARG_OUTPUT} "${output}" PARENT_SCOPE)
  endif()
endfunction()

set(ENV{DESTDIR} ${root})
run(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix /usr)

file(GLOB_RECURSE installed LIST_DIRECTORIES false RELATIVE ${prefix} ${prefix}/*)
list(SORT installed)
set(expected
    bin/velto
    lib/velto/libvelto-network.so
    libexec/velto/VeltoAskpass
    libexec/velto/VeltoSSH
    libexec/velto/git-flow-velto
    libexec/velto/gitvelto
    libexec/velto/velto-git-editor
    share/Velto/CompareTools/CompareTools.plist
    share/Velto/CompareTools/bcompare.sh
    share/Velto/CompareTools/gvimdiff.sh
    share/Velto/CompareTools/kdiff3.sh
    share/Velto/CompareTools/kompare.sh
    share/Velto/CompareTools/meld.sh
    share/Velto/CompareTools/p4merge.sh
    share/Velto/CompareTools/vscode.sh
    share/applications/velto.desktop
    share/icons/hicolor/256x256/apps/velto.png
    share/icons/hicolor/scalable/apps/velto.svg
    share/mime/packages/velto-theme.xml)
if(NOT installed STREQUAL expected)
  string(REPLACE ";" "\n  " installed "${installed}")
  message(FATAL_ERROR "The installed tree holds:\n  ${installed}")
endif()

run(COMMAND ${prefix}/bin/velto --version OUTPUT version)
if(NOT version STREQUAL "Velto ${VERSION}")
  message(FATAL_ERROR "The installed velto --version says \"${version}\"")
endif()

# The installed velto finds its network library, loaded at first use, in lib/velto.
find_program(readelf readelf REQUIRED)
run(COMMAND ${readelf} -d ${prefix}/bin/velto OUTPUT dynamic)
if(NOT dynamic MATCHES "(RUNPATH|RPATH)[^\n]*\\[\\$ORIGIN/\\.\\./lib/velto\\]")
  message(FATAL_ERROR "The installed velto does not look for its libraries in lib/velto:\n${dynamic}")
endif()

# The command-line tool controller, run from the installed bin/, finds gitvelto in libexec/velto,
# installs it into a private home and runs it there. Linked, not copied, and taken out again: no
# test stays in the tree.
get_filename_component(app_tests ${APP_TESTS} NAME)
file(CREATE_LINK ${APP_TESTS} ${prefix}/bin/${app_tests} COPY_ON_ERROR)
run(COMMAND ${prefix}/bin/${app_tests} --gtest_filter=CommandLineToolTest.* OUTPUT cases)
file(REMOVE ${prefix}/bin/${app_tests})
if(NOT cases MATCHES "\\[  PASSED  \\] [1-9]")
  message(FATAL_ERROR "No command-line tool case ran from the installed tree:\n${cases}")
endif()

# The editor git runs during a reword runs from where the installed velto looks for it.
file(WRITE ${root}/message "Reworded\n")
file(WRITE ${root}/edited "pick\n")
run(COMMAND ${prefix}/libexec/velto/velto-git-editor message ${root}/message ${root}/edited)
file(READ ${root}/edited edited)
if(NOT edited STREQUAL "Reworded\n")
  message(FATAL_ERROR "The installed velto-git-editor wrote \"${edited}\"")
endif()

find_program(validate desktop-file-validate REQUIRED)
run(COMMAND ${validate} ${prefix}/share/applications/velto.desktop)
file(STRINGS ${prefix}/share/applications/velto.desktop exec REGEX "^Exec=")
if(NOT exec MATCHES "^Exec=velto ")
  message(FATAL_ERROR "The desktop entry does not start the installed velto: ${exec}")
endif()

file(REMOVE_RECURSE ${root})
