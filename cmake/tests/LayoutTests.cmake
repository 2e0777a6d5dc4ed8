# The layout check of cmake/Velto.cmake. Part "scratch" runs it on a small scratch tree: clean, the
# tree configures, and each forbidden link or include planted in it is refused with its own message.
# Part "tree" configures the real tree in a folder of its own.
#   cmake -DVELTO_LAYOUT_PART=scratch|tree -DVELTO_SOURCE_DIR=<tree> -DVELTO_WORK_DIR=<work folder>
#         -DVELTO_GENERATOR=<generator> -P LayoutTests.cmake
cmake_minimum_required(VERSION 3.25)

if(VELTO_LAYOUT_PART STREQUAL "tree")
  execute_process(COMMAND ${CMAKE_COMMAND} -S ${VELTO_SOURCE_DIR} -B ${VELTO_WORK_DIR} -G ${VELTO_GENERATOR}
                          -DCMAKE_BUILD_TYPE=Debug
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "The tree does not configure:\n${output}")
  endif()
  return()
endif()

set(scratch ${VELTO_WORK_DIR}/tree)
set(scratch_build ${VELTO_WORK_DIR}/build)
set(failures)

# The scratch tree: tree_<path> holds the file's text. Each library has one source (src/shell only a
# header, so that it is an interface library).
set(tree_CMakeLists.txt [=[
cmake_minimum_required(VERSION 3.25)
project(VeltoLayoutScratch LANGUAGES CXX)
find_package(Qt6 REQUIRED COMPONENTS Core Widgets)
find_package(GTest REQUIRED)
include(@VELTO_SOURCE_DIR@/cmake/Velto.cmake)
velto_add_precompiled_headers()
set(VELTO_PLATFORM foundation git appkit)
set(VELTO_AREAS window refs)
foreach(folder ${VELTO_PLATFORM})
  add_subdirectory(platform/${folder})
endforeach()
add_subdirectory(tests/support)
foreach(folder src/core src/operations src/shell src/actions src/ui)
  add_subdirectory(${folder})
endforeach()
foreach(area ${VELTO_AREAS})
  add_subdirectory(src/${area})
  add_subdirectory(src/${area}/views)
endforeach()
add_subdirectory(src/app)
velto_check_layout(PLATFORM ${VELTO_PLATFORM} AREAS ${VELTO_AREAS})
get_target_property(app_links velto_app LINK_LIBRARIES)
message(STATUS "velto_app links ${app_links}")
]=])
set(tree_platform/foundation/CMakeLists.txt "velto_library(velto_foundation DEPS Qt6::Core)")
set(tree_platform/foundation/Foundation.cpp "#include <QString>")
set(tree_platform/git/CMakeLists.txt "velto_library(velto_git DEPS velto_foundation)")
set(tree_platform/git/Git.cpp "#include <QByteArray>")
set(tree_platform/appkit/CMakeLists.txt "velto_library(velto_appkit DEPS velto_foundation Qt6::Widgets)")
set(tree_platform/appkit/AppKit.cpp "#include <QWidget>")
set(tree_tests/support/CMakeLists.txt [=[
add_library(velto_test_support STATIC Support.cpp)
target_link_libraries(velto_test_support PUBLIC velto_foundation Qt6::Widgets GTest::gtest)
add_subdirectory(model)
]=])
set(tree_tests/support/Support.cpp "#include <QWidget>")
set(tree_tests/support/model/CMakeLists.txt [=[
add_library(velto_test_model STATIC Model.cpp)
target_link_libraries(velto_test_model PUBLIC velto_test_support velto_core)
]=])
set(tree_tests/support/model/Model.cpp "")
set(tree_tests/support/model/ModelTestMain.cpp "")
set(tree_src/core/CMakeLists.txt "velto_library(velto_core DEPS velto_git velto_foundation)")
set(tree_src/core/Core.cpp "#include <QString>")
set(tree_src/operations/CMakeLists.txt "velto_library(velto_operations DEPS velto_core)")
set(tree_src/operations/Operations.cpp "")
set(tree_src/shell/CMakeLists.txt "velto_library(velto_shell DEPS velto_operations)")
set(tree_src/shell/Shell.h "")
set(tree_src/actions/CMakeLists.txt "velto_library(velto_actions DEPS velto_operations Qt6::Gui)")
# Qt Gui installs these too: they are no Qt Widgets headers.
set(tree_src/actions/Actions.cpp "#include <QAction>\n#include <qaction.h>\n#include <QtGui/QAction>")
set(tree_src/ui/CMakeLists.txt "velto_library(velto_ui DEPS velto_appkit velto_shell velto_core Qt6::Widgets)")
set(tree_src/ui/Ui.cpp "#include <QtWidgets/QWidget>")
set(tree_src/window/CMakeLists.txt "velto_library(velto_window DEPS velto_actions)")
set(tree_src/window/Window.cpp "")
# Tests may link later areas, to meet the program as it starts.
set(tree_src/window/views/CMakeLists.txt
    "velto_library(velto_windowviews DEPS velto_window velto_ui Qt6::Widgets TEST_DEPS velto_refsviews)")
set(tree_src/window/views/WindowView.cpp "#include <QWidget>\n#include <QtWidgets/QMenu>")
set(tree_src/window/views/tests/WindowViewTests.cpp "#include <QWidget>")
set(tree_src/refs/CMakeLists.txt "velto_library(velto_refs DEPS velto_window velto_actions)")
set(tree_src/refs/Refs.cpp "")
set(tree_src/refs/views/CMakeLists.txt
    "velto_library(velto_refsviews DEPS velto_refs velto_windowviews velto_ui Qt6::Widgets)")
set(tree_src/refs/views/RefsView.cpp "#include <QTreeView>")
set(tree_src/app/CMakeLists.txt [=[
get_property(area_libraries GLOBAL PROPERTY VELTO_AREA_LIBRARIES)
velto_library(velto_app DEPS ${area_libraries} velto_ui Qt6::Widgets)
]=])
set(tree_src/app/App.cpp "#include <QApplication>")
get_cmake_property(tree_files VARIABLES)
list(FILTER tree_files INCLUDE REGEX "^tree_")

# Writes the scratch tree, applies the case's edits (REPLACE <file> <old> <new>, APPEND <file>
# <text>, WRITE <file> <text>) and configures it: the configure step must fail with exactly the
# expected messages, or pass when none are expected.
function(layout_case name)
  cmake_parse_arguments(ARG "" "" "EDITS;EXPECT" ${ARGN})
  file(REMOVE_RECURSE ${scratch})
  foreach(variable ${tree_files})
    string(REGEX REPLACE "^tree_" "" path ${variable})
    string(CONFIGURE "${${variable}}" text @ONLY)
    file(WRITE ${scratch}/${path} "${text}\n")
  endforeach()
  set(edits ${ARG_EDITS})
  while(edits)
    list(POP_FRONT edits kind path)
    if(kind STREQUAL "REPLACE")
      list(POP_FRONT edits old new)
      file(READ ${scratch}/${path} text)
      string(FIND "${text}" "${old}" at)
      if(at EQUAL -1)
        message(FATAL_ERROR "case ${name}: ${path} holds no \"${old}\"")
      endif()
      string(REPLACE "${old}" "${new}" text "${text}")
      file(WRITE ${scratch}/${path} "${text}")
    elseif(kind STREQUAL "APPEND")
      list(POP_FRONT edits text)
      file(APPEND ${scratch}/${path} "${text}\n")
    else()
      list(POP_FRONT edits text)
      file(WRITE ${scratch}/${path} "${text}\n")
    endif()
  endwhile()
  execute_process(COMMAND ${CMAKE_COMMAND} -S ${scratch} -B ${scratch_build} -G ${VELTO_GENERATOR}
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  # CMake wraps its messages.
  string(REGEX REPLACE "[ \t\r\n]+" " " flat "${output}")
  string(REGEX MATCHALL "CMake Error" errors "${flat}")
  list(LENGTH errors error_count)
  list(LENGTH ARG_EXPECT expected_count)
  set(problems)
  if(expected_count EQUAL 0 AND NOT result EQUAL 0)
    list(APPEND problems "the configure step failed")
  elseif(expected_count GREATER 0 AND result EQUAL 0)
    list(APPEND problems "the configure step passed")
  endif()
  if(NOT error_count EQUAL expected_count)
    list(APPEND problems "${error_count} errors instead of ${expected_count}")
  endif()
  foreach(expected IN LISTS ARG_EXPECT)
    string(FIND "${flat}" "${expected}" at)
    if(at EQUAL -1)
      list(APPEND problems "no \"${expected}\"")
    endif()
  endforeach()
  if(problems)
    string(JOIN "; " problems ${problems})
    set(failures "${failures}\n${name}: ${problems}\n${output}" PARENT_SCOPE)
  endif()
  set(output "${flat}" PARENT_SCOPE)
endfunction()

layout_case(clean)
string(FIND "${output}" "velto_app links velto_window;velto_windowviews;velto_refs;velto_refsviews;" at)
if(at EQUAL -1)
  set(failures "${failures}\nclean: velto_app does not link the area libraries in area order")
endif()

set(order_text "(platform/ as listed < src/core < src/operations < src/shell < src/actions < src/ui < "
               "the areas as listed in CMakeLists.txt, each below its views/ < src/app)")
string(JOIN "" order_text ${order_text})
set(widgets_text "only views libraries (src/ui, src/app, src/<area>/views) and the app-kit stand-in may "
                 "use Qt Widgets")
string(JOIN "" widgets_text ${widgets_text})

# Links against the order, in DEPS and with target_link_libraries.
layout_case(core_links_area_in_deps
  EDITS REPLACE src/core/CMakeLists.txt "DEPS velto_git" "DEPS velto_refs velto_git"
  EXPECT "velto_core (src/core) links velto_refs (src/refs), which comes after it in the layout order ${order_text}. Code that needs velto_refs belongs in src/refs or a folder after it, or src/core declares an interface that src/refs fills at start-up.")
layout_case(area_links_later_area_outside_deps
  EDITS APPEND src/window/CMakeLists.txt "target_link_libraries(velto_window PRIVATE velto_refs)"
  EXPECT "velto_window (src/window) links velto_refs (src/refs), which comes after it")
layout_case(link_made_in_a_later_folder
  EDITS APPEND src/app/CMakeLists.txt "target_link_libraries(velto_core PRIVATE velto_refs)"
  EXPECT "velto_core (src/core) links velto_refs (src/refs), which comes after it")
layout_case(views_link_later_views_as_interface
  EDITS APPEND src/window/views/CMakeLists.txt "target_link_libraries(velto_windowviews INTERFACE velto_refsviews)"
  EXPECT "velto_windowviews (src/window/views) links velto_refsviews (src/refs/views), which comes after it")
layout_case(operations_links_shell
  EDITS REPLACE src/operations/CMakeLists.txt "DEPS velto_core" "DEPS velto_shell velto_core"
  EXPECT "velto_operations (src/operations) links velto_shell (src/shell), which comes after it")
layout_case(interface_library_links_later
  EDITS REPLACE src/shell/CMakeLists.txt "DEPS velto_operations" "DEPS velto_actions velto_operations"
  EXPECT "velto_shell (src/shell) links velto_actions (src/actions), which comes after it")
layout_case(platform_links_src
  EDITS APPEND platform/git/CMakeLists.txt "target_link_libraries(velto_git PUBLIC velto_core)"
  EXPECT "velto_git (platform/git) links velto_core (src/core), which comes after it")
layout_case(platform_links_later_platform
  EDITS REPLACE platform/foundation/CMakeLists.txt "DEPS Qt6::Core" "DEPS velto_git Qt6::Core"
  EXPECT "velto_foundation (platform/foundation) links velto_git (platform/git), which comes after it")
layout_case(views_link_app
  EDITS REPLACE src/refs/views/CMakeLists.txt "velto_ui" "velto_app velto_ui"
  EXPECT "velto_refsviews (src/refs/views) links velto_app (src/app), which comes after it")
layout_case(program_links_test_support
  EDITS APPEND src/core/CMakeLists.txt "target_link_libraries(velto_core PRIVATE velto_test_support)"
  EXPECT "velto_core (src/core) links velto_test_support (tests/support): test support is linked by tests only, never by the program.")
layout_case(folder_outside_the_order
  EDITS REPLACE CMakeLists.txt "add_subdirectory(src/app)" "add_subdirectory(src/app)\nadd_subdirectory(src/extras)"
        WRITE src/extras/CMakeLists.txt "velto_library(velto_extras DEPS velto_core)"
        WRITE src/extras/Extras.cpp ""
  EXPECT "velto_extras (src/extras) has no place in the layout order ${order_text}: a platform stand-in is platform/<name> and an area src/<area>, each listed in CMakeLists.txt.")

# An area's sub-folders share its rank: they link one way, never in a cycle.
set(sub_libraries
  APPEND src/refs/CMakeLists.txt "add_subdirectory(tags)\nadd_subdirectory(reflog)"
  WRITE src/refs/tags/CMakeLists.txt "velto_library(velto_refstags DEPS velto_refs)"
  WRITE src/refs/tags/Tags.cpp "// tags"
  WRITE src/refs/reflog/CMakeLists.txt "velto_library(velto_refsreflog DEPS velto_refstags velto_refs)"
  WRITE src/refs/reflog/Reflog.cpp "// reflog")
layout_case(sub_libraries_link_one_way EDITS ${sub_libraries})
layout_case(sub_libraries_link_each_other
  EDITS ${sub_libraries}
        APPEND src/refs/tags/CMakeLists.txt "target_link_libraries(velto_refstags PRIVATE velto_refsreflog)"
  EXPECT "velto_refsreflog (src/refs/reflog), velto_refstags (src/refs/tags) link each other in a cycle: the libraries of one area's sub-folders link one way.")
layout_case(sub_library_cycle_through_the_area
  EDITS ${sub_libraries}
        APPEND src/refs/CMakeLists.txt "target_link_libraries(velto_refs INTERFACE velto_refsreflog)"
  EXPECT "velto_refs (src/refs), velto_refsreflog (src/refs/reflog), velto_refstags (src/refs/tags) link each other in a cycle")

# Widgets outside views, by link.
layout_case(area_links_its_views
  EDITS REPLACE src/refs/CMakeLists.txt "DEPS velto_window" "DEPS velto_refsviews velto_window"
  EXPECT "velto_refs (src/refs) links velto_refsviews (src/refs/views), which comes after it"
         "velto_refs (src/refs) links velto_refsviews: ${widgets_text}, the app-kit stand-in, velto_ui or another views library. Move the widget code to src/refs/views.")
layout_case(actions_link_widgets_outside_deps
  EDITS APPEND src/actions/CMakeLists.txt "target_link_libraries(velto_actions PUBLIC Qt6::Widgets)"
  EXPECT "velto_actions (src/actions) links Qt6::Widgets: ${widgets_text}, the app-kit stand-in, velto_ui or another views library. Move the widget code to src/actions/views.")
layout_case(area_links_ui
  EDITS REPLACE src/refs/CMakeLists.txt "DEPS velto_window" "DEPS velto_ui velto_window"
  EXPECT "velto_refs (src/refs) links velto_ui: ${widgets_text}")
layout_case(platform_links_appkit
  EDITS REPLACE platform/git/CMakeLists.txt "DEPS velto_foundation" "DEPS velto_appkit velto_foundation"
  EXPECT "velto_git (platform/git) links velto_appkit (platform/appkit), which comes after it"
         "velto_git (platform/git) links velto_appkit: ${widgets_text}, the app-kit stand-in, velto_ui or another views library. Move the widget code to platform/appkit.")

# Widgets outside views, by include.
layout_case(area_includes_widget_class
  EDITS WRITE src/refs/RefsWidget.cpp "#include <QWidget>"
  EXPECT "src/refs/RefsWidget.cpp includes <QWidget>, a Qt Widgets header: ${widgets_text}. Move the widget code to src/refs/views.")
layout_case(core_header_includes_widgets_folder
  EDITS WRITE src/core/CoreMenu.h "  #  include \"QtWidgets/QMenu\" // a menu"
  EXPECT "src/core/CoreMenu.h includes <QtWidgets/QMenu>, a Qt Widgets header: ${widgets_text}. Move the widget code to src/ui or an area's views/.")
layout_case(platform_includes_widgets_header_file
  EDITS WRITE platform/git/GitTree.cpp "#include <qtreeview.h>"
  EXPECT "platform/git/GitTree.cpp includes <qtreeview.h>, a Qt Widgets header: ${widgets_text}. Move the widget code to platform/appkit.")
layout_case(area_test_includes_widgets_module
  EDITS WRITE src/window/tests/WindowTests.cpp "#include <QtWidgets>"
  EXPECT "src/window/tests/WindowTests.cpp includes <QtWidgets>, a Qt Widgets header: ${widgets_text}. Move the widget code to src/window/views/tests.")
layout_case(area_includes_widgets_in_a_sub_folder
  EDITS APPEND src/refs/CMakeLists.txt "target_sources(velto_refs PRIVATE tags/RefsTags.cpp)"
        WRITE src/refs/tags/RefsTags.cpp "#include <QTreeWidget>"
  EXPECT "src/refs/tags/RefsTags.cpp includes <QTreeWidget>, a Qt Widgets header: ${widgets_text}. Move the widget code to src/refs/views.")
layout_case(area_test_in_a_sub_folder_includes_widgets
  EDITS WRITE src/window/tests/WindowTests.cpp "// window"
        APPEND src/window/CMakeLists.txt "target_sources(velto_window_tests PRIVATE tests/menus/WindowMenuTests.cpp)"
        WRITE src/window/tests/menus/WindowMenuTests.cpp "#include <QMenu>"
  EXPECT "src/window/tests/menus/WindowMenuTests.cpp includes <QMenu>, a Qt Widgets header: ${widgets_text}. Move the widget code to src/window/views/tests.")

if(failures)
  message(FATAL_ERROR "${failures}")
endif()
