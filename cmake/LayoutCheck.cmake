# Checks the include rules of the source layout; run by the build before the libraries compile.
#   cmake -DSRC=<checkout>/src -DSTAMP=<file> -P LayoutCheck.cmake
# - base, api, lottery and platform include no widget, GUI or browser header and nothing of ui/
#   or the feature folders;
# - ui/ includes no feature folder and not shell/;
# - feature folders include nothing of shell/ (they reach the main window through TLotteryHost).
set(widget_headers "#include[ \t]*[<\"](QtWidgets|QtGui|QtWebEngine[A-Za-z]*|QtOpenGL[A-Za-z]*|QtPrintSupport|QtTest)/")
set(ui_side "#include[ \t]*\"(ui|shell|account|jingcai|single|records|app)/")
set(features "#include[ \t]*\"(shell|account|jingcai|single|records|app)/")
set(shell "#include[ \t]*\"(shell|app)/")

set(violations "")
macro(check_folders folders pattern what)
  foreach(folder ${folders})
    file(GLOB_RECURSE files ${SRC}/${folder}/*.h ${SRC}/${folder}/*.cpp)
    foreach(f ${files})
      file(STRINGS ${f} hits REGEX "${pattern}")
      foreach(hit ${hits})
        file(RELATIVE_PATH rel ${SRC} ${f})
        string(APPEND violations "  ${rel}: ${hit} (${what})\n")
      endforeach()
    endforeach()
  endforeach()
endmacro()

check_folders("base;api;lottery;platform" "${widget_headers}" "GUI-free code includes a GUI header")
check_folders("base;api;lottery;platform" "${ui_side}" "GUI-free code includes the GUI side")
check_folders("ui" "${features}" "ui/ includes a feature folder")
check_folders("account;jingcai;single;records" "${shell}" "a feature folder includes the main window")

if(violations)
  message(FATAL_ERROR "Layout rules broken:\n${violations}")
endif()
file(TOUCH ${STAMP})
