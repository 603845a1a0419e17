# Shared helpers for the project's targets.

# Warnings for the project's own code; third-party headers come in as SYSTEM.
# Warnings are errors (STUNTFALL_WERROR, on by default): the tree builds clean with the project's compiler.
function(stuntfall_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wno-missing-field-initializers)
  if(STUNTFALL_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
    # GCC 12's flow analysis misreads code instrumented by the sanitizers (inside <regex>, for one):
    # keep that warning visible there but not fatal.
    if(STUNTFALL_SANITIZE)
      target_compile_options(${target} PRIVATE -Wno-error=maybe-uninitialized)
    endif()
  endif()
  # GCC 12 at -O3 reports -Wrestrict inside std::char_traits::copy for "text" + std::string (GCC bug 105651).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
     AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE $<$<CONFIG:Release>:-Wno-restrict>)
  endif()
endfunction()

# A static library made of every .cpp below DIR (recursively), with DIR's parent on the include path,
# so code includes "engine/core/Log.h", "physics/Rigidbody.h" and so on.
function(stuntfall_library target dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  stuntfall_warnings(${target})
endfunction()
