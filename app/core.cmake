# The application-data helpers that need no widgets: the database wrapper,
# the exchange files' JSON layer, the INSERT script reader with the insertion
# of its rows, the progress of long work, and the reading of the current
# project. Tests, benchmarks and the fuzz targets link them without the GUI.
set(VLM_CORE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/database.cpp
  ${CMAKE_CURRENT_LIST_DIR}/exchangefile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/insertrows.cpp
  ${CMAKE_CURRENT_LIST_DIR}/insertscript.cpp
  ${CMAKE_CURRENT_LIST_DIR}/projectstate.cpp
  ${CMAKE_CURRENT_LIST_DIR}/workprogress.cpp)
