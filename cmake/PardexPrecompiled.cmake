# Precompiled headers: the Qt and standard headers that nearly every file of a target
# includes are parsed once per target instead of once per file. A target whose compile
# flags match another's reuses that one's header (the tests of one kind share theirs).
set(PARDEX_PCH_CORE
    <QByteArray> <QDateTime> <QDir> <QFile> <QFileInfo> <QHash> <QList> <QObject>
    <QString> <QStringList> <QVariant> <QImage> <QColor>
    <algorithm> <array> <functional> <memory> <optional> <utility> <vector>)
set(PARDEX_PCH_WIDGETS
    ${PARDEX_PCH_CORE}
    <QAction> <QApplication> <QCheckBox> <QComboBox> <QLabel> <QLineEdit> <QMenu>
    <QPainter> <QPushButton> <QTimer> <QToolButton> <QWidget>)

option(PARDEX_PRECOMPILED_HEADERS "Precompile the common Qt and standard headers" ON)

function(pardex_precompile target kind)
  if(NOT PARDEX_PRECOMPILED_HEADERS)
    return()
  endif()
  if(kind STREQUAL "widgets")
    target_precompile_headers(${target} PRIVATE ${PARDEX_PCH_WIDGETS})
  elseif(kind STREQUAL "window-tests")
    target_precompile_headers(${target} PRIVATE ${PARDEX_PCH_WIDGETS} <gtest/gtest.h>)
  elseif(kind STREQUAL "tests")
    target_precompile_headers(${target} PRIVATE ${PARDEX_PCH_CORE} <gtest/gtest.h>)
  else()
    target_precompile_headers(${target} PRIVATE ${PARDEX_PCH_CORE})
  endif()
endfunction()

# The targets of one kind share one header. It is made by a small target of its own that
# compiles nothing else, so that the others wait only for the header and not for a whole test
# program: a target that reuses another's header is built after all of that target. The
# header target takes the flags of the given libraries, which are those of the targets that
# reuse it.
function(pardex_precompile_shared kind)
  cmake_parse_arguments(ARG "" "" "LIBS;TARGETS" ${ARGN})
  if(NOT PARDEX_PRECOMPILED_HEADERS)
    return()
  endif()
  set(header_target pardex_pch_${kind})
  set(source ${CMAKE_CURRENT_BINARY_DIR}/${header_target}.cpp)
  file(CONFIGURE OUTPUT ${source} CONTENT "// Only the precompiled header of ${kind}.\n")
  add_library(${header_target} OBJECT ${source})
  target_link_libraries(${header_target} PRIVATE ${ARG_LIBS})
  pardex_precompile(${header_target} ${kind})
  foreach(target IN LISTS ARG_TARGETS)
    if(TARGET ${target})
      target_precompile_headers(${target} REUSE_FROM ${header_target})
    endif()
  endforeach()
endfunction()
