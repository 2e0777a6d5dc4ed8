# The folder of this file, for the sources the helpers below add to targets.
set(VELTO_CMAKE_DIR ${CMAKE_CURRENT_LIST_DIR})

set(VELTO_WARNINGS -Wall -Wextra -Wno-missing-field-initializers)

# One precompiled header for all libraries and one for all test executables: a debug build of
# QtCore's header alone is about 250 MB, which each target would otherwise compile and keep anew.
# Call once the project-wide compile definitions are set: users and builders must agree on them.
function(velto_add_precompiled_headers)
  set(source ${CMAKE_BINARY_DIR}/velto_pch.cpp)
  file(WRITE ${source} "// Built only for the precompiled headers of its targets.\n")
  add_library(velto_pch OBJECT ${source})
  target_link_libraries(velto_pch PRIVATE Qt6::Core)
  target_precompile_headers(velto_pch PRIVATE <QtCore/QtCore> <memory> <functional> <optional>)
  add_library(velto_test_pch OBJECT ${source})
  target_link_libraries(velto_test_pch PRIVATE Qt6::Core GTest::gtest GTest::gmock)
  target_precompile_headers(velto_test_pch PRIVATE <QtCore/QtCore> <gtest/gtest.h>)
  set_target_properties(velto_pch velto_test_pch PROPERTIES AUTOMOC OFF)
endfunction()

# Velto's executable, and the start-up benchmark that starts it the same way: the code a start runs
# laid out together, so that a start maps a few stretches of the executable rather than a stretch in
# each part of it (the kernel maps 64 KiB around every page first touched). The static initialisers
# (.text.startup) stay together, and lld puts the code of the functions that
# src/app/start-up-functions.txt names first (scripts/update-start-up-functions writes it).
function(velto_link_as_application target)
  target_link_options(${target} PRIVATE -Wl,-z,keep-text-section-prefix)
  # The loader looks each symbol of every library up along the executable's libraries in the order
  # they are named: first the ones nearly all lookups end in (Qt's core, the C++ and C libraries),
  # then Qt's GUI and widgets, where glib, which the link names first, came before all of them.
  target_link_options(${target} PRIVATE $<TARGET_LINKER_FILE:Qt6::Core> -Wl,-lstdc++,-lc
                      $<TARGET_LINKER_FILE:Qt6::Gui> $<TARGET_LINKER_FILE:Qt6::Widgets>)
  # The libraries loaded at first use: beside it in the build (CMAKE_BUILD_RPATH), in lib/velto
  # when installed.
  set_target_properties(${target} PROPERTIES INSTALL_RPATH "$ORIGIN/../lib/velto")
  if(VELTO_LINKER_HAS_LLD)
    set(order ${CMAKE_SOURCE_DIR}/src/app/start-up-functions.txt)
    target_link_options(${target} PRIVATE -Wl,--symbol-ordering-file=${order} -Wl,--no-warn-symbol-ordering)
    # Added to lld's own layout (INSERT), not in place of it.
    set(type_names ${VELTO_CMAKE_DIR}/TypeInfoNamesLast.ld)
    set(exception_tables ${VELTO_CMAKE_DIR}/ExceptionTablesLast.ld)
    target_link_options(${target} PRIVATE -Wl,-T,${type_names} -Wl,-T,${exception_tables})
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${order} ${type_names} ${exception_tables})
    # Functions of identical code (template instantiations over different types, lambdas' managers)
    # are kept once: 1.3 MB less code, and a start's code lies closer. Nothing in Velto compares
    # function addresses (no unique connections, no disconnects by slot); data is never folded.
    target_link_options(${target} PRIVATE $<$<CONFIG:Release>:-Wl,--icf=all>)
  endif()
  # Some 48,000 relative relocations (pointers in vtables, tables and string lists), 24 bytes each,
  # that the loader reads at every start: packed, they take a few kilobytes.
  if(VELTO_PACKS_RELATIVE_RELOCATIONS)
    target_sources(${target} PRIVATE ${VELTO_CMAKE_DIR}/RelativeRelocationsVersion.cpp)
    target_link_options(${target} PRIVATE -Wl,--pack-dyn-relocs=relr)
  endif()
endfunction()

# Packed relative relocations need the linker's support and a C library that applies them (glibc
# 2.36): an executable that the loader would refuse, or mis-relocate, is never linked.
function(velto_check_relative_relocation_packing)
  if(NOT VELTO_LINKER_HAS_LLD)
    return()
  endif()
  include(CheckCXXSourceRuns)
  file(READ ${VELTO_CMAKE_DIR}/RelativeRelocationsVersion.cpp version_reference)
  # As the executables are linked, unreferenced sections left out.
  set(CMAKE_REQUIRED_FLAGS "-ffunction-sections -fdata-sections")
  set(CMAKE_REQUIRED_LINK_OPTIONS -fuse-ld=lld -Wl,--pack-dyn-relocs=relr -Wl,--gc-sections)
  check_cxx_source_runs("${version_reference}
    static const char* const names[] = {\"a\", \"b\"};
    int main() { return names[1][0] == 'b' ? 0 : 1; }" VELTO_PACKS_RELATIVE_RELOCATIONS)
endfunction()

# Libraries allowed to use Qt Widgets: the UI foundation, the application, every area's views/
# folder, and the app-kit stand-in they build on.
function(velto_is_widgets_folder dir out)
  if(dir MATCHES "^(src/ui|src/app|platform/appkit)$" OR dir MATCHES "/views$")
    set(${out} TRUE PARENT_SCOPE)
  else()
    set(${out} FALSE PARENT_SCOPE)
  endif()
endfunction()

function(velto_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;TEST_DEPS" ${ARGN})
  file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  # The application links every area's libraries, so a new area edits only its own folders.
  if(folder MATCHES "^src/" AND NOT folder MATCHES "^src/(core|operations|shell|actions|ui|app)(/|$)")
    set_property(GLOBAL APPEND PROPERTY VELTO_AREA_LIBRARIES ${name})
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  set(cpp_sources ${sources})
  list(FILTER cpp_sources INCLUDE REGEX "\\.cpp$")
  if(NOT cpp_sources)
    # A folder whose first sources are still to come.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  else()
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    target_compile_options(${name} PRIVATE ${VELTO_WARNINGS})
    target_precompile_headers(${name} REUSE_FROM velto_pch)
  endif()
  velto_tests(${name} DEPS ${name} ${ARG_TEST_DEPS})
endfunction()

function(velto_tests name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.h)
  if(NOT test_sources)
    return()
  endif()
  set(target ${name}_tests)
  # Tests of src/ get the model fixture and a main that registers the error domains first;
  # platform/ tests stay free of the model.
  file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  if(folder MATCHES "^platform/")
    list(APPEND test_sources ${CMAKE_SOURCE_DIR}/tests/support/TestMain.cpp)
  else()
    list(APPEND test_sources ${CMAKE_SOURCE_DIR}/tests/support/model/ModelTestMain.cpp)
    list(APPEND ARG_DEPS velto_test_model)
  endif()
  add_executable(${target} ${test_sources})
  set_property(GLOBAL APPEND PROPERTY VELTO_TESTS ${target})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} velto_test_support GTest::gtest GTest::gmock)
  target_compile_options(${target} PRIVATE ${VELTO_WARNINGS})
  target_precompile_headers(${target} REUSE_FROM velto_test_pch)
  # A long executable (VELTO_TEST_SHARDS set by its folder) runs as that many CTest tests, each
  # GoogleTest's share of its tests, so that ctest spreads it over the cores and no share nears
  # the time limit on a loaded machine.
  if(VELTO_TEST_SHARDS GREATER 1)
    math(EXPR last_shard "${VELTO_TEST_SHARDS} - 1")
    foreach(shard RANGE ${last_shard})
      add_test(NAME ${target}_${shard} COMMAND ${target})
      set_tests_properties(${target}_${shard} PROPERTIES TIMEOUT 600 ENVIRONMENT
        "QT_QPA_PLATFORM=offscreen;GTEST_TOTAL_SHARDS=${VELTO_TEST_SHARDS};GTEST_SHARD_INDEX=${shard}")
    endforeach()
  else()
    add_test(NAME ${target} COMMAND ${target})
    set_tests_properties(${target} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 600)
  endif()
endfunction()

# The layout order, lowest first: the platform stand-ins as listed, tests/support, src/core, its model
# fixture, src/operations, src/shell, src/actions, src/ui, src/shell/views, src/actions/views, the
# areas as listed (each below its views/), src/app, then tools and bench. Sets out to the folder's
# place in that order, or -1 for a folder outside it.
function(velto_layout_rank folder order areas out)
  set(key ${folder})
  if(folder MATCHES "^src/([^/]+)(/.*)?$" AND CMAKE_MATCH_1 IN_LIST areas)
    # An area's sub-folders rank with the area, their views with its views.
    set(key src/${CMAKE_MATCH_1})
    if(folder MATCHES "/views$")
      set(key ${key}/views)
    endif()
  elseif(folder MATCHES "^(tools|bench)(/|$)")
    set(key ${CMAKE_MATCH_1})
  endif()
  list(FIND order ${key} rank)
  set(${out} ${rank} PARENT_SCOPE)
endfunction()

# Every build-system target of dir and the folders below it.
function(velto_layout_targets dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirectories DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdirectory ${subdirectories})
    velto_layout_targets(${subdirectory} below)
    list(APPEND targets ${below})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# The targets a target links, as written (generator expressions and directory markers taken off).
function(velto_layout_links target out)
  get_target_property(links ${target} LINK_LIBRARIES)
  get_target_property(interface_links ${target} INTERFACE_LINK_LIBRARIES)
  set(names)
  foreach(item IN LISTS links interface_links)
    if(item MATCHES "-NOTFOUND$" OR item MATCHES "^::@")
      continue()
    endif()
    string(REGEX MATCHALL "[A-Za-z0-9_.+-]+(::[A-Za-z0-9_.+-]+)*" tokens "${item}")
    foreach(name ${tokens})
      if(TARGET ${name})
        get_target_property(aliased ${name} ALIASED_TARGET)
        if(aliased)
          set(name ${aliased})
        endif()
        list(APPEND names ${name})
      endif()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES names)
  set(${out} ${names} PARENT_SCOPE)
endfunction()

# Sets out to the targets of the same rank that target reaches through links (VELTO_LAYOUT_PEERS_*
# of the caller), target itself included when it lies on a cycle.
function(velto_layout_reachable_peers target out)
  set(reached)
  set(pending ${VELTO_LAYOUT_PEERS_${target}})
  while(pending)
    list(POP_FRONT pending peer)
    if(NOT peer IN_LIST reached)
      list(APPEND reached ${peer})
      list(APPEND pending ${VELTO_LAYOUT_PEERS_${peer}})
    endif()
  endwhile()
  set(${out} ${reached} PARENT_SCOPE)
endfunction()

# Sets out to the source files of target and of its tests (velto_tests) in the source tree, as
# absolute paths; the tests' shared main in tests/support is left out.
function(velto_layout_source_files target out)
  set(files)
  foreach(owner ${target} ${target}_tests)
    if(NOT TARGET ${owner})
      continue()
    endif()
    get_target_property(sources ${owner} SOURCES)
    get_target_property(source_dir ${owner} SOURCE_DIR)
    foreach(source ${sources})
      if(source MATCHES "^\\$<")
        continue()
      endif()
      get_filename_component(path ${source} ABSOLUTE BASE_DIR ${source_dir})
      file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR} ${path})
      if(EXISTS ${path} AND NOT relative MATCHES "^(\\.\\./|tests/support/)")
        list(APPEND files ${path})
      endif()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES files)
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# Sets out to where widget code of folder belongs.
function(velto_layout_widgets_home folder out)
  if(folder MATCHES "^platform/")
    set(${out} platform/appkit PARENT_SCOPE)
  elseif(folder MATCHES "^src/(core|operations)$")
    set(${out} "src/ui or an area's views/" PARENT_SCOPE)
  else()
    set(${out} ${folder}/views PARENT_SCOPE)
  endif()
endfunction()

# Sets out to the file names of the installed Qt Widgets headers (QWidget, qwidget.h, ...), read from
# every Qt*Widgets include folder beside Qt Widgets' own; names another Qt module installs too
# (qaction.h, which Qt Gui holds) are left out.
function(velto_layout_widgets_headers out)
  set(headers)
  if(TARGET Qt6::Widgets)
    get_target_property(dirs Qt6::Widgets INTERFACE_INCLUDE_DIRECTORIES)
    list(FILTER dirs INCLUDE REGEX "/QtWidgets$")
    foreach(dir ${dirs})
      get_filename_component(qt_dir ${dir} DIRECTORY)
      file(GLOB widgets_headers RELATIVE ${qt_dir} ${qt_dir}/Qt*Widgets/*)
      file(GLOB other_headers RELATIVE ${qt_dir} ${qt_dir}/Qt*/*)
      list(FILTER other_headers EXCLUDE REGEX "^Qt[A-Za-z]*Widgets/")
      list(TRANSFORM widgets_headers REPLACE "^[^/]*/" "")
      list(TRANSFORM other_headers REPLACE "^[^/]*/" "")
      list(REMOVE_ITEM widgets_headers ${other_headers})
      list(APPEND headers ${widgets_headers})
    endforeach()
  endif()
  set(${out} ${headers} PARENT_SCOPE)
endfunction()

# Dependencies point one way, read from every target's links after all folders are added (DEPS and
# target_link_libraries alike): a target never links one that comes after it in the layout order
# (velto_layout_rank); model, operation and Git code never reach Qt Widgets or a views library, by
# link or by include; the program never links test support. Reports every refused link and include,
# then stops the configure step before generation.
function(velto_check_layout)
  cmake_parse_arguments(ARG "" "" "PLATFORM;AREAS" ${ARGN})
  set(order)
  foreach(folder ${ARG_PLATFORM})
    list(APPEND order platform/${folder})
  endforeach()
  list(APPEND order tests/support src/core tests/support/model src/operations src/shell src/actions src/ui
       src/shell/views src/actions/views)
  foreach(area ${ARG_AREAS})
    list(APPEND order src/${area} src/${area}/views)
  endforeach()
  list(APPEND order src/app tools bench)
  set(order_text "platform/ as listed < src/core < src/operations < src/shell < src/actions < src/ui < the "
                 "areas as listed in CMakeLists.txt, each below its views/ < src/app")
  string(JOIN "" order_text ${order_text})
  set(widgets_text "only views libraries (src/ui, src/app, src/<area>/views) and the app-kit stand-in "
                   "may use Qt Widgets")
  string(JOIN "" widgets_text ${widgets_text})

  velto_layout_targets(${CMAKE_SOURCE_DIR} targets)
  get_property(tests GLOBAL PROPERTY VELTO_TESTS)
  set(ranked_targets)
  set(scanned_targets)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    get_target_property(source_dir ${target} SOURCE_DIR)
    file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${source_dir})
    # Tests may link later areas to meet the program as it starts; the build's own helpers are
    # outside the order.
    if(type STREQUAL "UTILITY" OR target IN_LIST tests OR NOT folder MATCHES "/|^(tools|bench)$")
      continue()
    endif()
    set(VELTO_LAYOUT_FOLDER_${target} ${folder})
    velto_layout_rank(${folder} "${order}" "${ARG_AREAS}" rank)
    set(VELTO_LAYOUT_RANK_${target} ${rank})
    velto_is_widgets_folder(${folder} widgets)
    set(VELTO_LAYOUT_WIDGETS_${target} ${widgets})
  endforeach()

  foreach(target ${targets})
    if(NOT DEFINED VELTO_LAYOUT_RANK_${target})
      continue()
    endif()
    set(folder ${VELTO_LAYOUT_FOLDER_${target}})
    set(rank ${VELTO_LAYOUT_RANK_${target}})
    set(widgets ${VELTO_LAYOUT_WIDGETS_${target}})
    if(rank EQUAL -1)
      message(SEND_ERROR "${target} (${folder}) has no place in the layout order (${order_text}): a "
                         "platform stand-in is platform/<name> and an area src/<area>, each listed "
                         "in CMakeLists.txt.")
      continue()
    endif()
    set(product FALSE)
    if(folder MATCHES "^(platform|src)/")
      set(product TRUE)
    endif()
    list(APPEND ranked_targets ${target})
    if(product AND NOT widgets)
      list(APPEND scanned_targets ${target})
    endif()
    velto_layout_links(${target} links)
    foreach(dep ${links})
      if(dep MATCHES "^Qt[0-9]*::.*Widgets$")
        set(dep_widgets TRUE)
      elseif(DEFINED VELTO_LAYOUT_RANK_${dep})
        set(dep_widgets ${VELTO_LAYOUT_WIDGETS_${dep}})
        set(dep_folder ${VELTO_LAYOUT_FOLDER_${dep}})
        if(product AND dep_folder MATCHES "^tests/")
          message(SEND_ERROR "${target} (${folder}) links ${dep} (${dep_folder}): test support is "
                             "linked by tests only, never by the program.")
        elseif(VELTO_LAYOUT_RANK_${dep} GREATER rank)
          message(SEND_ERROR "${target} (${folder}) links ${dep} (${dep_folder}), which comes after "
                             "it in the layout order (${order_text}). Code that needs ${dep} "
                             "belongs in ${dep_folder} or a folder after it, or ${folder} declares "
                             "an interface that ${dep_folder} fills at start-up.")
        elseif(VELTO_LAYOUT_RANK_${dep} EQUAL rank AND NOT dep STREQUAL target)
          list(APPEND VELTO_LAYOUT_PEERS_${target} ${dep})
        endif()
      else()
        set(dep_widgets FALSE)
      endif()
      if(product AND dep_widgets AND NOT widgets)
        velto_layout_widgets_home(${folder} home)
        message(SEND_ERROR "${target} (${folder}) links ${dep}: ${widgets_text}, the app-kit "
                           "stand-in, velto_ui or another views library. Move the widget code to "
                           "${home}.")
      endif()
    endforeach()
  endforeach()

  # The sub-folders of an area share its rank, so the rank check lets them link either way: each
  # links only those before it, or they would form a cycle.
  set(cycle_members)
  foreach(target ${ranked_targets})
    if(target IN_LIST cycle_members)
      continue()
    endif()
    velto_layout_reachable_peers(${target} reachable)
    if(NOT target IN_LIST reachable)
      continue()
    endif()
    set(cycle)
    foreach(peer ${reachable})
      velto_layout_reachable_peers(${peer} back)
      if(target IN_LIST back)
        list(APPEND cycle_members ${peer})
        list(APPEND cycle "${peer} (${VELTO_LAYOUT_FOLDER_${peer}})")
      endif()
    endforeach()
    list(SORT cycle)
    string(JOIN ", " cycle_text ${cycle})
    message(SEND_ERROR "${cycle_text} link each other in a cycle: the libraries of one area's "
                       "sub-folders link one way. Code that one needs of another belongs in the "
                       "library it links, or that library declares an interface the other fills "
                       "at start-up.")
  endforeach()

  # Qt's headers share one include folder, so an include reaches Qt Widgets without a link. The
  # sources are read as the targets list them, sub-folders' sources included.
  velto_layout_widgets_headers(widgets_headers)
  foreach(target ${scanned_targets})
    set(folder ${VELTO_LAYOUT_FOLDER_${target}})
    velto_layout_source_files(${target} files)
    foreach(file ${files})
      file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"][Qq]")
      foreach(line ${includes})
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*).*$" "\\1" header "${line}")
        if(header MATCHES "^Qt[A-Za-z]*Widgets(/|$)" OR header IN_LIST widgets_headers)
          file(RELATIVE_PATH path ${CMAKE_SOURCE_DIR} ${file})
          velto_layout_widgets_home(${folder} home)
          if(path MATCHES "/tests/" AND NOT home MATCHES " ")
            string(APPEND home /tests)
          endif()
          message(SEND_ERROR "${path} includes <${header}>, a Qt Widgets header: ${widgets_text}. "
                             "Move the widget code to ${home}.")
        endif()
      endforeach()
    endforeach()
  endforeach()
endfunction()
