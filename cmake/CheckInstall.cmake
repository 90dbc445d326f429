# Installs the build into a scratch prefix and checks that the program and every file of
# Resources/ are where the installed program looks for them.
#   cmake -DBUILD=<build> -DPREFIX=<scratch> -DRESOURCES=<source Resources> -DBIN=bin
#         -DFOLDER=share/ambrel -P CheckInstall.cmake
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX} RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${result}")
endif()
if(NOT EXISTS ${PREFIX}/${BIN}/Ambrel OR IS_DIRECTORY ${PREFIX}/${BIN}/Ambrel)
  message(FATAL_ERROR "the program is not installed as ${PREFIX}/${BIN}/Ambrel")
endif()
file(GLOB_RECURSE resources RELATIVE ${RESOURCES} ${RESOURCES}/*)
if(NOT resources)
  message(FATAL_ERROR "no resources to install under ${RESOURCES}")
endif()
foreach(resource IN LISTS resources)
  if(NOT EXISTS ${PREFIX}/${FOLDER}/Resources/${resource})
    message(FATAL_ERROR "${resource} is not installed under ${PREFIX}/${FOLDER}/Resources")
  endif()
endforeach()
file(REMOVE_RECURSE ${PREFIX})
list(LENGTH resources count)
message(STATUS "installed: the program and ${count} files of Resources")
