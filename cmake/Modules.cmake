# Modules are OBJECT libraries so that static registrations (components,
# start-up hooks, offers) are never dropped by the linker: every object file
# of a module is linked into every executable that uses the module.
#
#   vexo_module(NAME engine_core DIR engine/core DEPS ... LIBS ...)
#   vexo_link_modules(target engine_scene ...)   # links the transitive closure
#
# Sources are globbed per folder, so adding a file needs no CMake edit.
#
# The build holds the layering:
# - a module compiles against an include view (build/include_views/NAME) that
#   holds the headers of its own folder and of its dependency closure only, so
#   including a header of a module it does not depend on fails to compile;
# - a dependency cycle between modules fails configuration;
# - a source file that no module builds fails configuration.

if(NOT CMAKE_SCRIPT_MODE_FILE)  # the checks below also run as a script in the tests
  define_property(GLOBAL PROPERTY VEXO_MODULES BRIEF_DOCS "modules" FULL_DOCS "all modules")
endif()

# Folders whose every .cpp must belong to a module.
set(VEXO_MODULE_ROOTS engine framework services game)

function(vexo_module)
  cmake_parse_arguments(M "RECURSE" "NAME;DIR" "DEPS;LIBS;EXCLUDE" ${ARGN})
  if(M_RECURSE)
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${M_DIR}/*.cpp)
    file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/${M_DIR}/*.h)
  else()
    file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${M_DIR}/*.cpp)
    file(GLOB headers CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/${M_DIR}/*.h)
  endif()
  # Vendored code under third_party/ is included by the module's own sources.
  file(GLOB_RECURSE vendored CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/${M_DIR}/third_party/*)
  list(APPEND headers ${vendored})
  list(FILTER srcs EXCLUDE REGEX "/third_party/")
  foreach(ex ${M_EXCLUDE})
    list(FILTER srcs EXCLUDE REGEX "${ex}")
  endforeach()
  set_property(GLOBAL APPEND PROPERTY VEXO_MODULE_SOURCES ${srcs})
  if(NOT srcs)
    # An empty module still exists so dependants can name it.
    set(srcs ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(${M_NAME} OBJECT ${srcs})
  vexo_use_pch(${M_NAME})
  set_property(GLOBAL APPEND PROPERTY VEXO_MODULES ${M_NAME})
  set_property(GLOBAL PROPERTY VEXO_DEPS_${M_NAME} ${M_DEPS})
  set_property(GLOBAL PROPERTY VEXO_LIBS_${M_NAME} ${M_LIBS} Threads::Threads)
  set_property(GLOBAL PROPERTY VEXO_HEADERS_${M_NAME} ${headers})
endfunction()

# An include directory under the build tree that shows only the given
# headers (paths relative to the source root), each as a link to its source.
function(vexo_include_view out name)
  set(view ${CMAKE_BINARY_DIR}/include_views/${name})
  file(REMOVE_RECURSE ${view})
  foreach(h ${ARGN})
    get_filename_component(parent ${view}/${h} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${h} ${view}/${h} SYMBOLIC)
  endforeach()
  set(${out} ${view} PARENT_SCOPE)
endfunction()

# Called once all modules exist.
function(vexo_finalize_modules)
  get_property(all GLOBAL PROPERTY VEXO_MODULES)
  _vexo_check_dependencies("${all}")
  _vexo_check_orphans()
  foreach(m ${all})
    _vexo_closure(c ${m})
    set(headers "")
    foreach(d ${c})
      # Each module gets the external libraries of its whole closure (headers may include them).
      get_property(libs GLOBAL PROPERTY VEXO_LIBS_${d})
      target_link_libraries(${m} PUBLIC ${libs})
      get_property(h GLOBAL PROPERTY VEXO_HEADERS_${d})
      list(APPEND headers ${h})
    endforeach()
    vexo_include_view(view ${m} ${headers})
    target_include_directories(${m} PUBLIC ${view} ${STB_INCLUDE_DIR})
  endforeach()
endfunction()

function(_vexo_check_dependencies all)
  foreach(m ${all})
    get_property(deps GLOBAL PROPERTY VEXO_DEPS_${m})
    foreach(d ${deps})
      if(NOT d IN_LIST all)
        message(FATAL_ERROR "Module ${m} depends on ${d}, which is not a module")
      endif()
    endforeach()
  endforeach()
  # Depth-first search; a dependency met again while still on the path closes a cycle.
  set(done "")
  foreach(root ${all})
    if(root IN_LIST done)
      continue()
    endif()
    set(path ${root})
    get_property(todo_${root} GLOBAL PROPERTY VEXO_DEPS_${root})
    while(path)
      list(GET path -1 top)
      if(todo_${top})
        list(POP_FRONT todo_${top} next)
        if(next IN_LIST done)
          continue()
        endif()
        if(next IN_LIST path)
          list(FIND path ${next} at)
          list(SUBLIST path ${at} -1 cycle)
          list(APPEND cycle ${next})
          list(JOIN cycle " -> " text)
          message(FATAL_ERROR "Module dependency cycle: ${text}")
          continue()
        endif()
        list(APPEND path ${next})
        get_property(todo_${next} GLOBAL PROPERTY VEXO_DEPS_${next})
      else()
        list(POP_BACK path)
        list(APPEND done ${top})
      endif()
    endwhile()
  endforeach()
endfunction()

function(_vexo_check_orphans)
  get_property(built GLOBAL PROPERTY VEXO_MODULE_SOURCES)
  foreach(root ${VEXO_MODULE_ROOTS})
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${root}/*.cpp)
    list(FILTER srcs EXCLUDE REGEX "/third_party/")
    foreach(s ${srcs})
      if(NOT s IN_LIST built)
        message(FATAL_ERROR "${s} belongs to no module: declare a module for its folder")
      endif()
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

# The shared precompiled header (VEXO_PCH), where the build makes one.
function(vexo_use_pch target)
  if(TARGET vexo_pch)
    get_target_property(reused ${target} PRECOMPILE_HEADERS_REUSE_FROM)
    if(NOT reused)
      target_precompile_headers(${target} REUSE_FROM vexo_pch)
    endif()
  endif()
endfunction()

function(vexo_link_modules target)
  vexo_use_pch(${target})
  _vexo_closure(all ${ARGN})
  foreach(m ${all})
    target_link_libraries(${target} PRIVATE ${m})
  endforeach()
endfunction()

function(vexo_link_all target)
  get_property(all GLOBAL PROPERTY VEXO_MODULES)
  vexo_link_modules(${target} ${all})
endfunction()
