# Modules are OBJECT libraries so that static registrations (components,
# start-up hooks, offers) are never dropped by the linker: every object file
# of a module is linked into every executable that uses the module.
#
#   vexo_module(NAME engine_core DIR engine/core DEPS ... LIBS ...)
#   vexo_link_modules(target engine_scene ...)   # links the transitive closure
#
# Sources are globbed per folder, so adding a file needs no CMake edit.

define_property(GLOBAL PROPERTY VEXO_MODULES BRIEF_DOCS "modules" FULL_DOCS "all modules")

function(vexo_module)
  cmake_parse_arguments(M "RECURSE" "NAME;DIR" "DEPS;LIBS;EXCLUDE" ${ARGN})
  if(M_RECURSE)
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${M_DIR}/*.cpp)
  else()
    file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${M_DIR}/*.cpp)
  endif()
  foreach(ex ${M_EXCLUDE})
    list(FILTER srcs EXCLUDE REGEX "${ex}")
  endforeach()
  if(NOT srcs)
    # An empty module still exists so dependants can name it.
    set(srcs ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(${M_NAME} OBJECT ${srcs})
  target_include_directories(${M_NAME} PUBLIC ${CMAKE_SOURCE_DIR} ${STB_INCLUDE_DIR})
  set_property(GLOBAL APPEND PROPERTY VEXO_MODULES ${M_NAME})
  set_property(GLOBAL PROPERTY VEXO_DEPS_${M_NAME} ${M_DEPS})
  set_property(GLOBAL PROPERTY VEXO_LIBS_${M_NAME} ${M_LIBS} Threads::Threads)
endfunction()

# Called once all modules exist: each module gets the external libraries of
# its whole dependency closure (headers may include them), which also allows
# cycles between top-level folders.
function(vexo_finalize_modules)
  get_property(all GLOBAL PROPERTY VEXO_MODULES)
  foreach(m ${all})
    _vexo_closure(c ${m})
    foreach(d ${c})
      get_property(libs GLOBAL PROPERTY VEXO_LIBS_${d})
      target_link_libraries(${m} PUBLIC ${libs})
    endforeach()
  endforeach()
endfunction()

function(_vexo_closure out)
  set(seen "")
  set(todo ${ARGN})
  while(todo)
    list(POP_FRONT todo m)
    if(NOT m IN_LIST seen)
      list(APPEND seen ${m})
      get_property(d GLOBAL PROPERTY VEXO_DEPS_${m})
      list(APPEND todo ${d})
    endif()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

function(vexo_link_modules target)
  _vexo_closure(all ${ARGN})
  foreach(m ${all})
    target_link_libraries(${target} PRIVATE ${m})
  endforeach()
endfunction()

function(vexo_link_all target)
  get_property(all GLOBAL PROPERTY VEXO_MODULES)
  vexo_link_modules(${target} ${all})
endfunction()
