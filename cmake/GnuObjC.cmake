# The GNU Objective-C runtime lives in GCC's private directory. g++ finds it by
# itself; any other compiler is pointed at the same runtime g++ would use, with
# its headers added after the system ones so they never shadow the C library.
find_program(GNU_OBJC_GXX NAMES g++-12 g++ REQUIRED)
execute_process(
  COMMAND ${GNU_OBJC_GXX} -print-file-name=libobjc.so
  OUTPUT_VARIABLE GNU_OBJC_LIBRARY
  OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
if(NOT EXISTS "${GNU_OBJC_LIBRARY}")
  message(FATAL_ERROR "libobjc not found (install libobjc-12-dev)")
endif()
get_filename_component(GNU_OBJC_DIR "${GNU_OBJC_LIBRARY}" DIRECTORY)
if(NOT EXISTS "${GNU_OBJC_DIR}/include/objc/runtime.h")
  message(FATAL_ERROR "objc/runtime.h not found beside ${GNU_OBJC_LIBRARY}")
endif()

add_library(GnuObjC::objc SHARED IMPORTED)
set_target_properties(GnuObjC::objc PROPERTIES IMPORTED_LOCATION "${GNU_OBJC_LIBRARY}")
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  target_compile_options(GnuObjC::objc INTERFACE "SHELL:-idirafter ${GNU_OBJC_DIR}/include")
endif()
