# Fails when a source file includes a header of a folder above its own.
#   cmake -DROOT=<source dir> -DLAYERS=engine;platform;core;...;app -P check_layers.cmake
# LAYERS lists the top-level code folders from the bottom up; a file in folder i may include
# headers of folders 0..i only. engine/sdl and engine/headless count as engine. A top-level
# folder with C++ sources that is not in the list (other than tests, bench, fuzz, tools and
# the build folders) is an error too, so a new folder gets its place in the order.
list(LENGTH LAYERS count)
set(failures "")
foreach(dir IN LISTS LAYERS)
  list(FIND LAYERS "${dir}" rank)
  file(GLOB_RECURSE sources "${ROOT}/${dir}/*.h" "${ROOT}/${dir}/*.cpp")
  foreach(src IN LISTS sources)
    file(STRINGS "${src}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"/]+/")
    foreach(line IN LISTS includes)
      string(REGEX MATCH "\"([^\"/]+)/" _ "${line}")
      set(target "${CMAKE_MATCH_1}")
      list(FIND LAYERS "${target}" target_rank)
      if(target_rank GREATER rank)
        file(RELATIVE_PATH rel "${ROOT}" "${src}")
        string(STRIP "${line}" line)
        string(APPEND failures "  ${rel}: ${line} (${dir} may not use ${target})\n")
      endif()
    endforeach()
  endforeach()
endforeach()

file(GLOB top RELATIVE "${ROOT}" "${ROOT}/*")
foreach(dir IN LISTS top)
  if(NOT IS_DIRECTORY "${ROOT}/${dir}" OR dir MATCHES "^(\\.|build|tests$|bench$|fuzz$|tools$|resources$|cmake$|scripts$|docs$)")
    continue()
  endif()
  list(FIND LAYERS "${dir}" known)
  if(known EQUAL -1)
    file(GLOB_RECURSE code "${ROOT}/${dir}/*.cpp" "${ROOT}/${dir}/*.h")
    if(code)
      string(APPEND failures "  ${dir}/ holds code but has no place in the layer order (CMakeLists.txt, WG_GAME_LAYERS)\n")
    endif()
  endif()
endforeach()

if(failures)
  message(FATAL_ERROR "Includes against the layer order (bottom up: ${LAYERS}):\n${failures}")
endif()
