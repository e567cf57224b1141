# Programs linked as one image. Starting a program costs the dynamic loader's work for each
# shared object it maps and each symbol it binds (the shared C++ run time alone nearly doubles
# the start of a program that does nothing), so `fpga-query` carries the C++ and GCC run times,
# the host stand-in, the module, the utilities and the archives of the libraries that Debian
# ships them for: it loads the C library alone. Debian ships simdjson,
# the design loader's parser, as a shared library only, which loads the shared C++ run time:
# the program loads the loader's walk and simdjson from a plug-in when it first walks a design
# (host/design_file/CMakeLists.txt), so that the two copies of the run time meet only at the
# plug-in's one plain entry. The shared libraries stay what the Tcl package, the tests and the
# installed library's users link.
#
# A library that comes both ways is named by a choice target, linked as usual: a program that
# fq_link_as_one_image made one image gets the archive, every other target the shared library.

# fq_add_link_choice(<name> SHARED <target or file> ARCHIVE <target or file>)
# Makes the interface target <name>, which links ARCHIVE into the one-image programs and SHARED
# into every other target. Without an ARCHIVE (a library Debian ships shared only) both get
# SHARED.
function(fq_add_link_choice name)
  cmake_parse_arguments(C "" "SHARED;ARCHIVE" "" ${ARGN})
  if(NOT C_ARCHIVE)  # also a library that find_library did not find
    set(C_ARCHIVE ${C_SHARED})
  endif()
  add_library(${name} INTERFACE)
  # Evaluated for the target being linked, not for the libraries in between.
  target_link_libraries(${name} INTERFACE
    $<IF:$<BOOL:$<TARGET_PROPERTY:FQ_ONE_IMAGE>>,${C_ARCHIVE},${C_SHARED}>)
endfunction()

# fq_link_as_one_image(<target>)
# Links the program <target> as one image: the archives of its choice targets, and the C++ and
# GCC run times built in. Sanitizer builds keep every library shared: the sanitizers' run time
# finds what it intercepts of the C++ run time (__cxa_throw) in its shared library only.
function(fq_link_as_one_image target)
  if(FQ_SANITIZED)
    return()
  endif()
  # It links no shared library of the project, so it has no library search path of its own:
  # CMake would otherwise pad the build tree's with empty entries (room for the installed one),
  # and an empty entry is the working folder to the dynamic loader.
  set_target_properties(${target} PROPERTIES FQ_ONE_IMAGE ON SKIP_BUILD_RPATH ON INSTALL_RPATH "")
  # Of the archives, only the sections reached are kept, and the program's relative relocations
  # are packed (DT_RELR, which the C library applies in a loop over bitmaps): a smaller image
  # that the loader reads less of.
  target_link_options(${target} PRIVATE -static-libstdc++ -static-libgcc -Wl,--gc-sections
    -Wl,-z,pack-relative-relocs)
endfunction()
