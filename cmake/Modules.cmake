# Modules are OBJECT libraries so that static registrations (components,
# start-up hooks, offers) are never dropped by the linker: every object file
# of a module is linked into every executable that uses the module.
#
#   vexo_module(NAME engine_core DIR engine/core DEPS ... LIBS ...)
#   vexo_link_modules(target engine_scene ...)   # links the transitive closure
#   vexo_module_for_dir(out game/school/quiz)    # the module of a folder or its nearest parent
#
# Sources are globbed per folder, so adding a file needs no CMake edit.
#
# The build holds the layering:
# - a module compiles against an include view (build/include_views/NAME) that
#   holds the headers of its own folder and of its dependency closure only, so
#   including a header of a module it does not depend on fails to compile;
# - a dependency cycle between modules fails configuration;
# - a source file that no module builds fails configuration.
#
# Configuring stays cheap: each module's closure is worked out once, links are
# made once all modules exist, and a view is only rewritten when its contents
# change.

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
  set_property(GLOBAL PROPERTY VEXO_DIR_${M_NAME} ${M_DIR})
  set_property(GLOBAL PROPERTY VEXO_RECURSE_${M_NAME} ${M_RECURSE})
  set_property(GLOBAL PROPERTY VEXO_MODULE_AT_${M_DIR} ${M_NAME})
endfunction()

# The module declared for a folder (relative to the source root), else for
# its nearest parent folder that has one; empty when none has.
function(vexo_module_for_dir out dir)
  set(d ${dir})
  while(d)
    get_property(m GLOBAL PROPERTY VEXO_MODULE_AT_${d})
    if(m)
      set(${out} ${m} PARENT_SCOPE)
      return()
    endif()
    get_filename_component(d "${d}" DIRECTORY)
  endwhile()
  set(${out} "" PARENT_SCOPE)
endfunction()

# An include directory under the build tree that shows only the given
# headers (paths relative to the source root), each as a link to its source.
# Entries ending in "/" link a whole folder. The view is made again only when
# its entries change.
function(vexo_include_view out name)
  set(view ${CMAKE_BINARY_DIR}/include_views/${name})
  set(${out} ${view} PARENT_SCOPE)
  set(entries "${CMAKE_SOURCE_DIR};${ARGN}")
  set(stamp ${CMAKE_BINARY_DIR}/include_views/${name}.entries)
  if(EXISTS ${stamp} AND IS_DIRECTORY ${view})
    file(READ ${stamp} old)
    if(old STREQUAL entries)
      return()
    endif()
  endif()
  file(REMOVE_RECURSE ${view})
  foreach(h ${ARGN})
    string(REGEX REPLACE "/$" "" h "${h}")
    get_filename_component(parent ${view}/${h} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${h} ${view}/${h} SYMBOLIC)
  endforeach()
  file(WRITE ${stamp} "${entries}")
endfunction()

# Called once all modules exist.
function(vexo_finalize_modules)
  get_property(all GLOBAL PROPERTY VEXO_MODULES)
  _vexo_check_dependencies("${all}")
  _vexo_check_orphans()
  # A module's folder is shown as one link unless another module lives below it.
  set(dirs "")
  foreach(m ${all})
    get_property(d GLOBAL PROPERTY VEXO_DIR_${m})
    list(APPEND dirs ${d})
  endforeach()
  foreach(m ${all})
    get_property(d GLOBAL PROPERTY VEXO_DIR_${m})
    set(nested ${dirs})
    list(FILTER nested INCLUDE REGEX "^${d}/")
    if(nested OR d STREQUAL "")
      get_property(entries GLOBAL PROPERTY VEXO_HEADERS_${m})
    else()
      set(entries "${d}/")
    endif()
    set_property(GLOBAL PROPERTY VEXO_VIEW_ENTRIES_${m} ${entries})
  endforeach()
  foreach(m ${all})
    _vexo_closure(c ${m})
    set(entries "")
    set(libs "")
    foreach(d ${c})
      # Each module gets the external libraries of its whole closure (headers may include them).
      get_property(l GLOBAL PROPERTY VEXO_LIBS_${d})
      list(APPEND libs ${l})
      get_property(e GLOBAL PROPERTY VEXO_VIEW_ENTRIES_${d})
      list(APPEND entries ${e})
    endforeach()
    list(REMOVE_DUPLICATES libs)
    target_link_libraries(${m} PUBLIC ${libs})
    list(SORT entries)
    vexo_include_view(view ${m} ${entries})
    target_include_directories(${m} PUBLIC ${view} ${STB_INCLUDE_DIR})
  endforeach()
  # Executables link the closures of the modules they named.
  get_property(targets GLOBAL PROPERTY VEXO_LINKING_TARGETS)
  foreach(t ${targets})
    get_property(named TARGET ${t} PROPERTY VEXO_NAMED_MODULES)
    _vexo_closure(c ${named})
    target_link_libraries(${t} PRIVATE ${c})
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

# The transitive closure of the given modules. Each module's own closure is
# worked out once and kept (VEXO_CLOSURE_<module>); callers check cycles first.
function(_vexo_closure out)
  set(all "")
  foreach(m ${ARGN})
    get_property(known GLOBAL PROPERTY VEXO_CLOSURE_${m} SET)
    if(NOT known)
      _vexo_module_closure(${m})
    endif()
    get_property(c GLOBAL PROPERTY VEXO_CLOSURE_${m})
    list(APPEND all ${c})
  endforeach()
  list(REMOVE_DUPLICATES all)
  set(${out} ${all} PARENT_SCOPE)
endfunction()

function(_vexo_module_closure m)
  get_property(deps GLOBAL PROPERTY VEXO_DEPS_${m})
  _vexo_closure(dc ${deps})
  set(c ${m} ${dc})
  list(REMOVE_DUPLICATES c)
  set_property(GLOBAL PROPERTY VEXO_CLOSURE_${m} ${c})
endfunction()

# The shared precompiled header (VEXO_PCH), where the build makes one.
function(vexo_use_pch target)
  get_property(no_shared TARGET ${target} PROPERTY VEXO_NO_SHARED_PCH)
  if(TARGET vexo_pch AND NOT no_shared)
    get_target_property(reused ${target} PRECOMPILE_HEADERS_REUSE_FROM)
    if(NOT reused)
      target_precompile_headers(${target} REUSE_FROM vexo_pch)
    endif()
  endif()
endfunction()

# Links the closure of the named modules into an executable; the links are
# made by vexo_finalize_modules, once every module and its dependencies exist.
function(vexo_link_modules target)
  vexo_use_pch(${target})
  get_property(named TARGET ${target} PROPERTY VEXO_NAMED_MODULES)
  if(NOT named)
    set_property(GLOBAL APPEND PROPERTY VEXO_LINKING_TARGETS ${target})
  endif()
  set_property(TARGET ${target} APPEND PROPERTY VEXO_NAMED_MODULES ${ARGN})
endfunction()

function(vexo_link_all target)
  get_property(all GLOBAL PROPERTY VEXO_MODULES)
  vexo_link_modules(${target} ${all})
endfunction()
