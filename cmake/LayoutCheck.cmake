# Checks the include rules of the source layout; run by the build before the libraries compile.
#   cmake -DSRC=<checkout>/src -DSTAMP=<file> -P LayoutCheck.cmake
# - base, api, session, lottery and platform include no widget, GUI or browser header and nothing
#   of ui/ or the feature folders;
# - base/ includes nothing of api/ or session/, and api/ nothing of session/: the code that
#   drives exchanges (the data module, the identity) sits in session/, above api/;
# - ui/ includes no feature folder and not shell/;
# - feature folders include nothing of shell/ (they reach the main window through TLotteryHost);
# - a feature folder (account, jingcai, single, r9, records) includes no other feature folder: what
#   two features share sits in ui/. Only shell/, the main window that opens every page, includes
#   the feature folders.
set(widget_headers "#include[ \t]*[<\"](QtWidgets|QtGui|QtWebEngine[A-Za-z]*|QtOpenGL[A-Za-z]*|QtPrintSupport|QtTest)/")
set(ui_side "#include[ \t]*\"(ui|shell|account|jingcai|single|r9|records|app)/")
set(features "#include[ \t]*\"(shell|account|jingcai|single|r9|records|app)/")
set(shell "#include[ \t]*\"(shell|app)/")
set(above_base "#include[ \t]*\"(api|session)/")
set(above_api "#include[ \t]*\"session/")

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

check_folders("base;api;session;lottery;platform" "${widget_headers}" "GUI-free code includes a GUI header")
check_folders("base;api;session;lottery;platform" "${ui_side}" "GUI-free code includes the GUI side")
check_folders("base" "${above_base}" "base/ includes the exchanges or the code above them")
check_folders("api" "${above_api}" "api/ includes the code above it")
check_folders("ui" "${features}" "ui/ includes a feature folder")
check_folders("account;jingcai;single;r9;records" "${shell}" "a feature folder includes the main window")
set(feature_folders account jingcai single r9 records)
foreach(feature ${feature_folders})
  set(others ${feature_folders})
  list(REMOVE_ITEM others ${feature})
  list(JOIN others "|" others)
  check_folders("${feature}" "#include[ \t]*\"(${others})/" "a feature folder includes another feature folder")
endforeach()

if(violations)
  message(FATAL_ERROR "Layout rules broken:\n${violations}")
endif()
file(TOUCH ${STAMP})
