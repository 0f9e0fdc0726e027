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

# The first existing target of the list makes the header, the others reuse it.
function(pardex_precompile_shared kind)
  if(NOT PARDEX_PRECOMPILED_HEADERS)
    return()
  endif()
  set(first "")
  foreach(target IN LISTS ARGN)
    if(NOT TARGET ${target})
      continue()
    endif()
    if(first STREQUAL "")
      set(first ${target})
      pardex_precompile(${target} ${kind})
    else()
      target_precompile_headers(${target} REUSE_FROM ${first})
    endif()
  endforeach()
endfunction()
