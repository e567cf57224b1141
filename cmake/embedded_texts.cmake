# fq_embed_texts(<template> <output> <VARIABLE> <file> [<VARIABLE> <file>]...)
# Writes <output> in the current binary folder from <template> (configure_file, @ONLY), with
# each VARIABLE holding the text of its file of the current source folder, for a template that
# puts each in a raw string literal R"fq_page(@VARIABLE@)fq_page". A text that holds the
# literal's end fails the configuration; the build is configured again when a file changes.
function(fq_embed_texts template output)
  set(pairs ${ARGN})
  while(pairs)
    list(POP_FRONT pairs variable file)
    file(READ ${CMAKE_CURRENT_SOURCE_DIR}/${file} ${variable})
    string(FIND "${${variable}}" ")fq_page\"" end)
    if(NOT end EQUAL -1)
      message(FATAL_ERROR "${file} holds )fq_page\", which ends its literal in ${output}")
    endif()
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
  endwhile()
  configure_file(${template} ${CMAKE_CURRENT_BINARY_DIR}/${output} @ONLY)
endfunction()
