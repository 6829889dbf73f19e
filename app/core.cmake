# The application-data helpers that need no widgets: the database wrapper,
# the INSERT script reader and the reading of the current project. Tests,
# benchmarks and the fuzz target link them without the GUI.
set(VLM_CORE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/database.cpp
  ${CMAKE_CURRENT_LIST_DIR}/insertscript.cpp
  ${CMAKE_CURRENT_LIST_DIR}/projectstate.cpp)
