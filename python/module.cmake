# The Python extension module `_trelvik`, built against
# the CPython stable ABI of 3.8 (Py_LIMITED_API), so that the one `_trelvik.abi3.so` loads in
# every CPython from 3.8 on. Headers: those of Python3_EXECUTABLE (the Makefile passes
# Debian's /usr/bin/python3, headers from python3-dev). The module links no libpython: the
# interpreter that loads it provides the symbols.
#
# Outputs, both in ${CMAKE_BINARY_DIR}/python:
#   _trelvik.abi3.so                 the module (PYTHONPATH=build/python)
#   testing/_trelvik_argtest.abi3.so a test-only module: the same argument layer with echo
#                                    bodies (python/tests/ext), used by python/tests only
find_package(Python3 REQUIRED COMPONENTS Interpreter Development.Module)

set(TRELVIK_PY_LIMITED_API 0x03080000)
set(TRELVIK_PY_OUT ${CMAKE_BINARY_DIR}/python)

file(GLOB TRELVIK_PY_ALL CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/src/*.cpp)
set(TRELVIK_PY_ENTRY ${CMAKE_CURRENT_SOURCE_DIR}/src/module.cpp)
set(TRELVIK_PY_LAYER ${TRELVIK_PY_ALL})
list(REMOVE_ITEM TRELVIK_PY_LAYER ${TRELVIK_PY_ENTRY})

# The binding layer, call frame and bodies: shared by the module and the test module.
add_library(trelvik_pylayer OBJECT ${TRELVIK_PY_LAYER})
target_include_directories(trelvik_pylayer PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/src)
target_compile_definitions(trelvik_pylayer PUBLIC Py_LIMITED_API=${TRELVIK_PY_LIMITED_API})
target_link_libraries(trelvik_pylayer PUBLIC Python3::Module trelvik_core)
set_target_properties(trelvik_pylayer PROPERTIES
  CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON POSITION_INDEPENDENT_CODE ON)

function(trelvik_python_module target module_name out_dir)
  add_library(${target} MODULE ${ARGN})
  target_link_libraries(${target} PRIVATE trelvik_pylayer)
  set_target_properties(${target} PROPERTIES
    PREFIX ""
    OUTPUT_NAME ${module_name}
    SUFFIX ".abi3.so"
    LIBRARY_OUTPUT_DIRECTORY ${out_dir}
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
  # Only PyInit_<name> is exported: the symbols of the static core libraries stay hidden, so
  # they cannot clash with those of another extension module in the same process.
  target_link_options(${target} PRIVATE -Wl,--exclude-libs,ALL -Wl,--as-needed)
endfunction()

trelvik_python_module(trelvik_python _trelvik ${TRELVIK_PY_OUT} ${TRELVIK_PY_ENTRY})
trelvik_python_module(trelvik_python_argtest _trelvik_argtest ${TRELVIK_PY_OUT}/testing
  ${CMAKE_CURRENT_SOURCE_DIR}/tests/ext/argtest_module.cpp)

# testing/libtrelvik_thread_start_shim.so: preloaded into a child interpreter by the Python
# tests to make thread starts fail on demand (python/tests/ext/thread_start_shim.c).
add_library(trelvik_thread_start_shim SHARED ${CMAKE_CURRENT_SOURCE_DIR}/tests/ext/thread_start_shim.c)
target_link_libraries(trelvik_thread_start_shim PRIVATE ${CMAKE_DL_LIBS})
set_target_properties(trelvik_thread_start_shim PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${TRELVIK_PY_OUT}/testing)
