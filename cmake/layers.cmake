# The layers of the tree, lowest first: each folder and its rank. A folder may include the
# headers of, and link the targets of, folders of a lower rank only; folders of one rank know
# nothing of each other, except queries/ and module/, which are one layer (the handlers are
# members of the module's implementation class). A file belongs to the longest folder of the
# table that holds it. Two further rules:
#   - queries/ and module/ never use util/: the module does not use the utility library;
#   - testing/ (test data) is used only by tests, benchmarks and fuzz harnesses, from any rank.
# Read by cmake/check_layers.cmake (every #include) and by fq_check_target_layers (every link
# between the project's libraries).
set(FQ_LAYERS
  util/text        0
  util/regex       0
  util/path        1
  util/files       2
  util/system      3
  host/cpp        10
  host/lib        11
  host/rdp        11
  host/db         12
  host            13
  host/design_file 14
  testing         15
  queries         30
  module          30
  checks          32
  placer          33
  session         35
  plan            36
  app/output      40
  app/pin_table   40
  tcl             40
  app/import      41
  app/package_map 41
  app/plan_server 42
  app/export      41
  app/samples     41
  app             45
)

# Sets `out` to the folder of the table that holds `path` (relative to the source root), or to
# an empty text when none does.
function(fq_layer_of path out)
  set(best "")
  set(best_length 0)
  set(entries ${FQ_LAYERS})
  while(entries)
    list(POP_FRONT entries folder rank)
    string(LENGTH "${folder}/" length)
    string(SUBSTRING "${path}/" 0 ${length} prefix)
    if(prefix STREQUAL "${folder}/" AND length GREATER best_length)
      set(best ${folder})
      set(best_length ${length})
    endif()
  endwhile()
  set(${out} "${best}" PARENT_SCOPE)
endfunction()

# Sets `out` to the rank of `folder`, a folder of the table.
function(fq_layer_rank folder out)
  list(FIND FQ_LAYERS "${folder}" index)
  math(EXPR index "${index} + 1")
  list(GET FQ_LAYERS ${index} rank)
  set(${out} ${rank} PARENT_SCOPE)
endfunction()

# Sets `out` to an empty text when a file of `from` may use `to` (both folders of the table),
# or to the reason it may not. `is_test` says whether the user is a test, benchmark or fuzz
# harness.
function(fq_layer_fault from to is_test out)
  set(fault "")
  if(from STREQUAL to OR (from MATCHES "^(queries|module)$" AND to MATCHES "^(queries|module)$"))
  elseif(to STREQUAL "testing")
    if(NOT is_test)
      set(fault "only tests, benchmarks and fuzz harnesses may use testing")
    endif()
  elseif(from MATCHES "^(queries|module)$" AND to MATCHES "^util/")
    set(fault "the module does not use the utility library")
  else()
    fq_layer_rank(${from} from_rank)
    fq_layer_rank(${to} to_rank)
    if(NOT to_rank LESS from_rank)
      set(fault "${from} (rank ${from_rank}) may not use ${to} (rank ${to_rank})")
    endif()
  endif()
  set(${out} "${fault}" PARENT_SCOPE)
endfunction()

# Sets `out` to the folder of `target` relative to the source root: that of its first source
# file, or, for a target made of other targets' objects, the folder that defines it.
function(fq_target_folder target out)
  get_target_property(folder ${target} SOURCE_DIR)
  get_target_property(sources ${target} SOURCES)
  foreach(source ${sources})
    if(NOT source MATCHES "^\\$<")
      get_filename_component(source "${source}" ABSOLUTE BASE_DIR ${folder})
      get_filename_component(folder "${source}" DIRECTORY)
      break()
    endif()
  endforeach()
  file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${folder})
  set(${out} "${folder}" PARENT_SCOPE)
endfunction()

# Fails the configuration when a library target of the project links a project library of the
# same or a higher layer. Called once, after every folder has been added.
function(fq_check_target_layers)
  set(folders ${CMAKE_SOURCE_DIR})
  set(faults "")
  while(folders)
    list(POP_FRONT folders folder)
    get_property(children DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
    list(APPEND folders ${children})
    get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target ${targets})
      get_target_property(type ${target} TYPE)
      if(NOT type MATCHES "LIBRARY$")
        continue()
      endif()
      fq_target_folder(${target} from_path)
      fq_layer_of("${from_path}" from)
      if(type STREQUAL "INTERFACE_LIBRARY")
        get_target_property(links ${target} INTERFACE_LINK_LIBRARIES)
      else()
        get_target_property(links ${target} LINK_LIBRARIES)
      endif()
      foreach(link ${links})
        string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
        if(NOT TARGET ${link} OR from STREQUAL "")
          continue()
        endif()
        get_target_property(imported ${link} IMPORTED)
        if(imported)
          continue()
        endif()
        fq_target_folder(${link} to_path)
        fq_layer_of("${to_path}" to)
        if(to STREQUAL "")
          continue()
        endif()
        fq_layer_fault(${from} ${to} FALSE fault)
        if(fault)
          string(APPEND faults "  ${target} (${from_path}) links ${link} (${to_path}): ${fault}\n")
        endif()
      endforeach()
    endforeach()
  endwhile()
  if(faults)
    message(FATAL_ERROR "links against the layers (cmake/layers.cmake):\n${faults}")
  endif()
endfunction()
