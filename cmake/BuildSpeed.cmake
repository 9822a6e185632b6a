# How the build keeps its time and disk small: lld as the linker, the engine and the game as
# shared libraries (every test executable and the game link the same copy instead of each
# carrying its own), and precompiled headers for the heavy third-party headers.

# lld links our biggest targets several times faster than the default linker. Where the
# compiler cannot use it, the default linker is used and nothing else changes.
option(DH_USE_LLD "Link with lld where the compiler can use it" ON)
if(DH_USE_LLD)
  include(CheckLinkerFlag)
  check_linker_flag(CXX "-fuse-ld=lld" DH_HAVE_LLD)
  if(DH_HAVE_LLD)
    add_link_options(-fuse-ld=lld)
  endif()
endif()

# Shared engine and game libraries on the desktop: twenty test executables, the game and the
# benchmarks would otherwise each link (and store) the whole engine and game.
if(ANDROID)
  set(dh_shared_default OFF)
else()
  set(dh_shared_default ON)
endif()
option(DH_SHARED_LIBS "Build the engine modules and the game as shared libraries" ${dh_shared_default})
if(DH_SHARED_LIBS)
  set(DH_LIBRARY_KIND SHARED)
  # A library of behaviours is used only through the registrations its static objects make
  # as it loads: nothing refers to it by name, and --as-needed would drop it.
  add_link_options("LINKER:--no-as-needed")
else()
  set(DH_LIBRARY_KIND STATIC)
endif()

# A shared module must name every module it uses: an undeclared dependency fails its own
# link, as a missing one fails a static module's test executable. (Not with the sanitizers:
# their run-time comes in with the executable.) No <target>_EXPORTS macro: nothing uses it,
# and a macro of its own per library would keep the libraries from sharing one
# precompiled header.
function(dh_library_checks lib)
  set_target_properties(${lib} PROPERTIES DEFINE_SYMBOL "")
  if(DH_SHARED_LIBS AND NOT DH_SANITIZE)
    target_link_options(${lib} PRIVATE "LINKER:--no-undefined")
  endif()
endfunction()

# Precompiled headers. Parsing nlohmann/json, spdlog (with fmt) and GoogleTest is about half
# of what compiling one of our files costs, and almost every file includes them. One header
# is compiled for the libraries and one for the tests, and every other target of the group
# reuses it. That needs the same macros across the group, which is why every target is
# compiled with -pthread (it defines _REENTRANT; librsvg's flags bring it to some targets,
# and we link threads everywhere anyway). A target whose flags differ anyway still builds:
# the compiler says the header was not used and parses the text.
option(DH_PCH "Use precompiled headers" ON)
if(DH_PCH AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  add_compile_options(-pthread)
endif()
set(DH_PCH_LIBRARY_HEADERS
  <algorithm> <array> <cstdint> <functional> <map> <memory> <optional> <set> <string>
  <string_view> <unordered_map> <utility> <variant> <vector>
  <nlohmann/json.hpp> <spdlog/spdlog.h>)
# gmock stays out: one test file uses it, and it would add a third to the header's size.
set(DH_PCH_TEST_HEADERS ${DH_PCH_LIBRARY_HEADERS} <gtest/gtest.h>)

# Uses the precompiled header of `group` (library or test) in `target`; the first target of
# a group compiles it.
function(dh_pch target group)
  if(NOT DH_PCH)
    return()
  endif()
  get_property(donor GLOBAL PROPERTY DH_PCH_DONOR_${group})
  if(donor)
    target_precompile_headers(${target} REUSE_FROM ${donor})
  else()
    if(group STREQUAL "test")
      target_precompile_headers(${target} PRIVATE ${DH_PCH_TEST_HEADERS})
    else()
      target_precompile_headers(${target} PRIVATE ${DH_PCH_LIBRARY_HEADERS})
    endif()
    set_property(GLOBAL PROPERTY DH_PCH_DONOR_${group} ${target})
  endif()
  target_compile_options(${target} PRIVATE -Wno-error=invalid-pch)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # g++ 12 forgets that the headers inside a precompiled header are system headers, so its
    # known false positives in libstdc++'s string code (std::string operator+ and friends)
    # come out as errors in our files. The clang build keeps both warnings, and the
    # sanitizer build checks every access at run time.
    target_compile_options(${target} PRIVATE -Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread)
  endif()
endfunction()

# Unity builds: the files of a target are compiled in batches, one compiler run per batch,
# so the standard, JSON, logging and test headers and their templates are parsed and
# instantiated once per batch instead of once per file. That is most of a file's compile
# time and most of an object file's size. The price: the files of one batch share one
# translation unit, so two helpers of the same name in anonymous namespaces clash (see the
# README's developer section: rename one, or mark the file with dh_no_unity). Off by
# default for a plain configure (an editor or a new file's first build sees each file
# alone); the release and asan presets, and so tools/test.sh, turn it on.
option(DH_UNITY_BUILD "Compile each target's files in batches (unity build)" OFF)
# Sixteen files a batch: on two cores the headers, and the JSON, logging and test templates
# that every batch compiles again, are what a batch costs, so fewer batches pay; on many
# cores a larger batch parallelises a little worse.
set(DH_UNITY_BATCH_SIZE 16 CACHE STRING "Files per unity batch")

# A compiler error inside a batch starts with "In file included from .../unity_<n>_cxx.cpp";
# tools/test.sh sees that and prints what to do. The batch file itself says it too.
function(dh_unity target)
  if(NOT DH_UNITY_BUILD)
    return()
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${DH_UNITY_BATCH_SIZE}
    UNITY_BUILD_CODE_BEFORE_INCLUDE "// unity batch of ${target}: a clash between two files here is fixed by renaming a helper or by dh_no_unity(<target> <file>)")
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # g++ takes every file a batch includes for a header, and warns that a class deriving
    # from (or holding) a type of an anonymous namespace could break the one-definition rule
    # when that header is included twice. Each file is still compiled exactly once; the
    # test fixtures of almost every test file are such classes.
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()

# A file of `target` that cannot share a batch (it needs macros of its own before an
# include, say) is compiled alone: dh_no_unity(dh_game audio/Odd.cpp). Paths are relative
# to the calling CMakeLists.txt.
function(dh_no_unity target)
  set_source_files_properties(${ARGN} TARGET_DIRECTORY ${target} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()
