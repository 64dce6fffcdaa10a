# Every *.cpp of a folder goes into that folder's static library; a folder's
# main.cpp is left to the program that is built from it. A folder with no
# sources yet gives an interface library, so its dependants still link.
function(pelox_library name folder)
  file(GLOB _sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
  list(FILTER _sources EXCLUDE REGEX "/main\\.cpp$")
  if(_sources)
    add_library(${name} STATIC ${_sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARGN})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARGN})
  endif()
endfunction()

# Every *.cpp of tests/<area>/ goes into one GoogleTest program, test_<area>,
# whose tests CTest runs under the given label (unit: no display; gui: Xvfb).
function(pelox_test_area area label)
  file(GLOB _sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${area}/*.cpp)
  if(NOT _sources)
    return()
  endif()
  add_executable(test_${area} ${_sources})
  target_include_directories(test_${area} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(test_${area} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main)
  target_compile_definitions(test_${area} PRIVATE
    PELOX_SOURCE_DIR="${CMAKE_SOURCE_DIR}" PELOX_BINARY_DIR="${CMAKE_BINARY_DIR}")
  # A test that skipped is reported as skipped, never as passed.
  gtest_discover_tests(test_${area} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS ${label}
    SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]")
  if(label STREQUAL "unit")
    add_dependencies(unit_tests test_${area})
  else()
    # display/OwnXServer.h waits on the display as an X client.
    find_package(X11 REQUIRED)
    target_link_libraries(test_${area} PRIVATE X11::X11)
  endif()
endfunction()
