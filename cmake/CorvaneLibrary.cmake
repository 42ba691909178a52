# One static library per source folder; the sources are found by globbing so that
# adding a class means adding its file pair, nothing else.
function(corvane_library name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_SOURCE_DIR}/${dir}/*.c)
  # The program's entry point is not part of any library (tests bring their own main).
  list(FILTER sources EXCLUDE REGEX "/app/main\\.cpp$")
  if(sources)
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC ${ARGN})
    target_compile_options(${name} PRIVATE -Wall -Wextra -Wno-unused-parameter)
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${ARGN})
  endif()
endfunction()

function(corvane_include_root name)
  get_target_property(type ${name} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
  else()
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  endif()
endfunction()

function(corvane_add_imgui name)
  get_target_property(type ${name} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${name} INTERFACE ${IMGUI_INCLUDE_DIR})
  else()
    target_include_directories(${name} PUBLIC ${IMGUI_INCLUDE_DIR})
  endif()
endfunction()

# Every folder under tests/ becomes one GoogleTest program named test_<folder>, except
# tests/support: the helpers that every program is built with (compiled once, as objects, so
# that its static set-up such as the test defaults is always linked in).
# Tests run from the source folder so that they see Data/ as the game does.
function(corvane_add_test_folders)
  file(GLOB_RECURSE support_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/support/*.cpp)
  add_library(corvane_test_support OBJECT ${support_sources})
  target_link_libraries(corvane_test_support PUBLIC corvane_app GTest::gtest GTest::gmock)
  target_compile_options(corvane_test_support PRIVATE -Wall -Wextra -Wno-unused-parameter)
  target_compile_definitions(corvane_test_support PRIVATE
    CORVANE_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    CORVANE_BINARY_DIR="${CMAKE_BINARY_DIR}")

  # Everything the test suite runs: the test programs and the game some of them start.
  add_custom_target(corvane_tests)
  add_dependencies(corvane_tests corvane)

  file(GLOB children LIST_DIRECTORIES true CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/*)
  foreach(child ${children})
    get_filename_component(folder ${child} NAME)
    if(IS_DIRECTORY ${child} AND NOT folder STREQUAL "support")
      file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${child}/*.cpp)
      if(sources)
        set(target test_${folder})
        add_executable(${target} ${sources})
        target_link_libraries(${target} PRIVATE corvane_test_support corvane_app GTest::gtest_main GTest::gmock)
        target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
        target_compile_definitions(${target} PRIVATE
          CORVANE_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
          CORVANE_BINARY_DIR="${CMAKE_BINARY_DIR}")
        # Tests read the generated Data/ folder, and some run the generator itself. A second
        # build folder (the sanitizer build) may reuse the Data/ the first one wrote.
        if(TARGET assetgen_data)
          if(CORVANE_REUSE_DATA)
            add_dependencies(${target} assetgen)
          else()
            add_dependencies(${target} assetgen_data)
          endif()
          target_compile_definitions(${target} PRIVATE ASSETGEN_EXE="$<TARGET_FILE:assetgen>")
        endif()
        add_dependencies(corvane_tests ${target})
        set(test_properties)
        if(CORVANE_TEST_ENVIRONMENT)
          set(test_properties PROPERTIES ENVIRONMENT "${CORVANE_TEST_ENVIRONMENT}")
        endif()
        gtest_discover_tests(${target}
          WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
          DISCOVERY_TIMEOUT 60
          ${test_properties})
      endif()
    endif()
  endforeach()
endfunction()
