# One helper per target kind, so that warnings, sanitizers and include roots
# are set per target and never directory-wide.

# lld links the console's binaries in about half the time of the default linker;
# it is taken when the compiler can use it (ROOK_USE_LLD=OFF keeps the default).
option(ROOK_USE_LLD "Link with lld when it is installed" ON)
if(ROOK_USE_LLD)
  include(CheckLinkerFlag)
  check_linker_flag(CXX "-fuse-ld=lld" ROOK_HAVE_LLD)
endif()

function(rook_target_defaults target)
  target_compile_features(${target} PUBLIC cxx_std_20)
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  if(ROOK_USE_LLD AND ROOK_HAVE_LLD)
    target_link_options(${target} PRIVATE -fuse-ld=lld)
  endif()
  if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      # GCC 12 reports these inside libstdc++'s std::string at -O2 and above.
      target_compile_options(${target} PRIVATE -Wno-restrict $<$<NOT:$<CONFIG:Debug>>:-Wno-maybe-uninitialized>)
    endif()
    if(ROOK_WERROR)
      target_compile_options(${target} PRIVATE -Werror)
    endif()
  endif()
  if(ROOK_BUILD_FUZZERS)
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
  endif()
  if(ROOK_SANITIZE STREQUAL "address")
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_link_options(${target} PUBLIC -fsanitize=address,undefined)
  elseif(ROOK_SANITIZE STREQUAL "thread")
    target_compile_options(${target} PRIVATE -fsanitize=thread -fno-omit-frame-pointer)
    target_link_options(${target} PUBLIC -fsanitize=thread)
  endif()
endfunction()

# rook_static_library(name SOURCES ... [LIBS ...] [PRIVATE_LIBS ...])
# One convention for every static library: LIBS are what its headers expose
# (PUBLIC: users compile against them too); PRIVATE_LIBS are what only its
# sources use (still linked into the program, never seen by its users).
function(rook_static_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;PRIVATE_LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  rook_target_defaults(${name})
  if(ARG_LIBS)
    target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  endif()
  if(ARG_PRIVATE_LIBS)
    target_link_libraries(${name} PRIVATE ${ARG_PRIVATE_LIBS})
  endif()
endfunction()

# rook_shared_library(name SOURCES ... [LIBS ...]): exported symbols only.
function(rook_shared_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} SHARED ${ARG_SOURCES})
  rook_target_defaults(${name})
  set_target_properties(${name} PROPERTIES
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON
    LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
  if(ARG_LIBS)
    target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  endif()
endfunction()

# rook_program(name SOURCES ... [LIBS ...])
function(rook_program name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  rook_target_defaults(${name})
  set_target_properties(${name} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin
    BUILD_RPATH "$ORIGIN")
  if(ARG_LIBS)
    target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  endif()
endfunction()

# rook_test(name SOURCES ... [LIBS ...] [GUI] [OWN_MAIN]): a GoogleTest binary registered
# with CTest, running inside the sandbox. GUI tests run offscreen with the shared GUI
# test main (tests/support/GuiTestMain.cpp); OWN_MAIN is for binaries with their own main.
function(rook_test name)
  cmake_parse_arguments(ARG "GUI;OWN_MAIN" "" "SOURCES;LIBS" ${ARGN})
  if(ARG_GUI AND NOT ROOK_BUILD_GUI_TESTS)
    return()
  endif()
  add_executable(${name} ${ARG_SOURCES})
  rook_target_defaults(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} rook_test_support GTest::gtest GTest::gmock)
  if(ARG_GUI AND NOT ARG_OWN_MAIN)
    target_link_libraries(${name} PRIVATE rook_gui_test_main)
  elseif(NOT ARG_OWN_MAIN)
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  endif()
  set_target_properties(${name} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests
    BUILD_RPATH "${PROJECT_BINARY_DIR}/bin")
  set(env "ROOK_SANDBOX=1" "ROOK_SOURCE_DIR=${PROJECT_SOURCE_DIR}" "ROOK_BINARY_DIR=${PROJECT_BINARY_DIR}")
  if(ARG_GUI)
    list(APPEND env "QT_QPA_PLATFORM=offscreen")
  endif()
  # The test property ENVIRONMENT loses all but the first entry on its way through
  # gtest_discover_tests; running each test through env(1) keeps them all.
  set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR "env;${env}")
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT 300)
endfunction()

# rook_fuzzer(name SOURCES ... [LIBS ...]): libFuzzer target (clang only).
function(rook_fuzzer name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  rook_target_defaults(${name})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/fuzz)
endfunction()

# rook_benchmark(name SOURCES ... [LIBS ...])
function(rook_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  find_package(benchmark REQUIRED)
  add_executable(${name} ${ARG_SOURCES})
  rook_target_defaults(${name})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark)
  set_target_properties(${name} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bench
    BUILD_RPATH "${PROJECT_BINARY_DIR}/bin")
endfunction()

# rook_require_no_qt(target ...): fails the configure step when a target links Qt,
# directly or through any library it links (the cores below the UI must not).
# rook_qt_free(target ...) marks targets for rook_check_qt_free, which checks every
# marked target once all of them are defined (at the end of the top-level list).
function(rook_collect_links target out)
  set(seen ${${out}})
  if(NOT TARGET ${target} OR target IN_LIST seen)
    set(${out} ${seen} PARENT_SCOPE)
    return()
  endif()
  list(APPEND seen ${target})
  get_target_property(links ${target} LINK_LIBRARIES)
  get_target_property(ilinks ${target} INTERFACE_LINK_LIBRARIES)
  foreach(lib ${links} ${ilinks})
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" lib "${lib}")
    if(lib MATCHES "^Qt[0-9]*::" OR lib MATCHES "^Qt[0-9]")
      list(APPEND seen "${lib}")
    elseif(TARGET ${lib})
      rook_collect_links(${lib} seen)
    endif()
  endforeach()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

function(rook_require_no_qt)
  foreach(target ${ARGN})
    set(all)
    rook_collect_links(${target} all)
    foreach(lib ${all})
      if(lib MATCHES "^Qt")
        message(FATAL_ERROR "${target} must not link Qt, but links ${lib}")
      endif()
    endforeach()
  endforeach()
endfunction()

function(rook_qt_free)
  set_property(GLOBAL APPEND PROPERTY ROOK_QT_FREE_TARGETS ${ARGN})
endfunction()

function(rook_check_qt_free)
  get_property(targets GLOBAL PROPERTY ROOK_QT_FREE_TARGETS)
  list(REMOVE_DUPLICATES targets)
  foreach(target ${targets})
    if(NOT TARGET ${target})
      message(FATAL_ERROR "${target} is marked Qt-free but is no target")
    endif()
  endforeach()
  rook_require_no_qt(${targets})
endfunction()
