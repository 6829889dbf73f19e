# Runs clang-format in place over the project's own C++ sources. Called by the
# `format` target with CLANG_FORMAT (the program) and SOURCE_DIR (the project
# root); the files are gathered here, at run time, so new files are included
# without configuring again.
set(patterns)
foreach(dir app controls dictionary tools tests bench)
  list(APPEND patterns ${SOURCE_DIR}/${dir}/*.cpp ${SOURCE_DIR}/${dir}/*.h)
endforeach()
file(GLOB_RECURSE files ${patterns})
file(GLOB resource_sources ${SOURCE_DIR}/resources/*.cpp)
list(APPEND files ${resource_sources})
list(SORT files)
list(LENGTH files count)
message(STATUS "clang-format: ${count} files")
execute_process(COMMAND ${CLANG_FORMAT} -i --style=file ${files} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "clang-format failed (${result})")
endif()
