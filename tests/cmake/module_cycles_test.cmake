cmake_minimum_required(VERSION 3.25)
# cmake -P module_cycles_test.cmake [GRAPH]: without GRAPH, checks that the
# dependency check accepts a graph without cycles,
# and refuses a cycle, self-dependency and unknown module (each in a child run).
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/Modules.cmake)

function(use_graph)  # pairs "module:dep,dep"
  set(names "")
  foreach(entry ${ARGN})
    string(REPLACE ":" ";" parts "${entry}")
    list(GET parts 0 m)
    list(LENGTH parts n)
    set(deps "")
    if(n GREATER 1)
      list(GET parts 1 d)
      string(REPLACE "," ";" deps "${d}")
    endif()
    set_property(GLOBAL PROPERTY VEXO_DEPS_${m} ${deps})
    list(APPEND names ${m})
  endforeach()
  _vexo_check_dependencies("${names}")
endfunction()

set(base "engine_core" "engine_scene:engine_core" "engine_render:engine_scene" "engine_input:engine_scene,engine_render"
         "framework_core:engine_render" "framework_ui:framework_core")

if(DEFINED GRAPH)
  use_graph(${base} ${GRAPH})
  return()
endif()

use_graph(${base})  # a graph without cycles passes

foreach(bad "framework_core:framework_ui" "framework_core:framework_core" "framework_ui:no_such_module"
            "engine_render:engine_input")
  execute_process(COMMAND ${CMAKE_COMMAND} -DGRAPH=${bad} -P ${CMAKE_CURRENT_LIST_FILE}
                  RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(rc EQUAL 0)
    message(FATAL_ERROR "accepted a bad graph: ${bad}")
  endif()
  if(NOT err MATCHES "Module dependency cycle|which is not a module")
    message(FATAL_ERROR "refused ${bad} for another reason: ${err}")
  endif()
endforeach()
message(STATUS "module dependency checks hold")
