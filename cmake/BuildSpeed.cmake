# Shared precompiled Qt headers, and unity builds of the libraries. Every target that links
# nubara_strict reuses the precompiled headers of the Qt modules it compiles against (no more: a
# core file still cannot use a widget unseen), from one donor target per set. The targets are found
# after all folders are added, so a new library, tool or test needs nothing of its own.
option(NUBARA_PCH "Precompile the Qt headers" ON)
option(NUBARA_UNITY "Compile each library's files in batches" ON)

# The headers most files include. A module's whole header makes each file load hundreds of MB, so
# only QtTest's, which many tests include, is taken whole.
set(nubara_pch_Core <QByteArray> <QCoreApplication> <QDir> <QFile> <QFileInfo> <QHash> <QList> <QObject>
  <QString> <QStringList> <QTemporaryDir> <QTimer> <QVariant>)
set(nubara_pch_Gui <QColor> <QFont> <QGuiApplication> <QImage> <QPainter>)
set(nubara_pch_Widgets <QApplication> <QCheckBox> <QComboBox> <QLabel> <QLineEdit> <QPushButton>
  <QVBoxLayout> <QWidget>)
set(nubara_pch_Test <QSignalSpy> <QtTest>)

# QtTest's headers test QT_TESTCASE_BUILDDIR and QT_TESTCASE_SOURCEDIR, which Qt sets to each test's
# own folders; one value for all lets the tests share their headers. QFINDTESTDATA still finds
# files beside the test's source file.
get_target_property(test_definitions Qt6::Test INTERFACE_COMPILE_DEFINITIONS)
list(FILTER test_definitions EXCLUDE REGEX "^QT_TESTCASE_")
list(APPEND test_definitions "QT_TESTCASE_BUILDDIR=\"${PROJECT_BINARY_DIR}\""
  "QT_TESTCASE_SOURCEDIR=\"${PROJECT_SOURCE_DIR}\"")
set_target_properties(Qt6::Test PROPERTIES INTERFACE_COMPILE_DEFINITIONS "${test_definitions}")

# The Qt modules whose headers a target sees: its own links, then the public links of those,
# transitively. QtTest's headers also depend on whether Network is among them.
function(nubara_qt_modules target out)
  set(seen)
  set(modules)
  get_target_property(queue ${target} LINK_LIBRARIES)
  if(NOT queue)
    set(queue)
  endif()
  while(queue)
    list(POP_FRONT queue item)
    if(item IN_LIST seen OR item MATCHES "^\\$<")
      continue()
    elseif(item MATCHES "::" AND NOT TARGET ${item})
      # Imported in a folder of its own: its flags are unknown here.
      set(${out} unknown PARENT_SCOPE)
      return()
    elseif(NOT TARGET ${item})
      continue()
    endif()
    list(APPEND seen ${item})
    if(item MATCHES "^Qt6::(Core|Gui|Widgets|Network|Test)$")
      list(APPEND modules ${CMAKE_MATCH_1})
    endif()
    get_target_property(next ${item} INTERFACE_LINK_LIBRARIES)
    if(next)
      list(APPEND queue ${next})
    endif()
  endwhile()
  if(NOT Test IN_LIST modules)
    list(REMOVE_ITEM modules Network)
  endif()
  list(REMOVE_DUPLICATES modules)
  list(SORT modules)
  set(${out} ${modules} PARENT_SCOPE)
endfunction()

function(nubara_collect_targets dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    nubara_collect_targets(${sub} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

function(nubara_speed_up_builds)
  # Clang refuses a header precompiled with other flags than the file's; the fuzz build has those.
  if(NOT NUBARA_PCH OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU" OR NUBARA_FUZZ)
    return()
  endif()
  nubara_collect_targets(${PROJECT_SOURCE_DIR} targets)
  set(empty ${PROJECT_BINARY_DIR}/pch/empty.cpp)
  file(WRITE ${empty} "")
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
      continue()
    endif()
    get_target_property(links ${target} LINK_LIBRARIES)
    get_target_property(own ${target} PRECOMPILE_HEADERS)
    get_target_property(reused ${target} PRECOMPILE_HEADERS_REUSE_FROM)
    if(NOT "nubara_strict" IN_LIST links OR own OR reused)
      continue()
    endif()
    nubara_qt_modules(${target} modules)
    if(NOT modules OR modules STREQUAL "unknown")
      continue()
    endif()
    # Three sets, each compiled once: Qt Core, the widgets, the widget tests. Other tests take
    # QtTest's headers themselves, the few Gui targets without widgets the Core set.
    if(NOT modules STREQUAL "Core;Gui;Test;Widgets")
      list(REMOVE_ITEM modules Test Network)
    endif()
    if(modules STREQUAL "Core;Gui")
      set(modules Core)
    endif()
    string(JOIN _ key ${modules})
    set(donor nubara_pch_${key})
    if(NOT TARGET ${donor})
      add_library(${donor} OBJECT ${empty})
      set_target_properties(${donor} PROPERTIES AUTOMOC OFF AUTORCC OFF)
      set(headers)
      foreach(module ${modules})
        target_link_libraries(${donor} PRIVATE Qt6::${module})
        list(APPEND headers ${nubara_pch_${module}})
      endforeach()
      target_link_libraries(${donor} PRIVATE nubara_strict)
      target_precompile_headers(${donor} PRIVATE ${headers})
    endif()
    target_precompile_headers(${target} REUSE_FROM ${donor})
    # A library's files are compiled in batches of eight, each batch as one file.
    get_target_property(folder ${target} SOURCE_DIR)
    if(NUBARA_UNITY AND type STREQUAL "STATIC_LIBRARY" AND folder MATCHES "^${PROJECT_SOURCE_DIR}/src/")
      set_target_properties(${target} PROPERTIES UNITY_BUILD ON)
    endif()
  endforeach()
endfunction()
