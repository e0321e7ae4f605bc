# vx_layer(<target> DIRS <dir>... [EXCLUDE <regex>] [LINK <libs>...] [PRIVATE_LINK <libs>...])
#
# One static library per layer, its sources found by folder so that new files join their layer
# without editing a list. A layer without sources yet is an INTERFACE library that still carries
# its include path and dependencies, so the layering is in place before the code is. PRIVATE_LINK
# libraries are linked but their headers stay out of the layers above (a static library still hands
# them on to the final link).
function(vx_layer target)
  cmake_parse_arguments(L "" "EXCLUDE" "DIRS;LINK;PRIVATE_LINK" ${ARGN})
  set(sources)
  foreach(dir IN LISTS L_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
         "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.h")
    list(APPEND sources ${found})
  endforeach()
  if(L_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${L_EXCLUDE}")
  endif()
  set(cpp ${sources})
  list(FILTER cpp INCLUDE REGEX "\\.cpp$")
  if(cpp)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC "${PROJECT_SOURCE_DIR}/app")
    target_link_libraries(${target} PUBLIC ${L_LINK} PRIVATE ${L_PRIVATE_LINK})
  else()
    add_library(${target} INTERFACE ${sources})
    target_include_directories(${target} INTERFACE "${PROJECT_SOURCE_DIR}/app")
    target_link_libraries(${target} INTERFACE ${L_LINK} ${L_PRIVATE_LINK})
  endif()
endfunction()

# vx_test_folder(<name> LINK <libs>...): one GoogleTest executable per test folder, from every
# *.cpp in it, registered with CTest test by test.
function(vx_test_folder name)
  cmake_parse_arguments(T "" "" "LINK" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
  list(FILTER sources EXCLUDE REGEX "/fixtures/")
  if(NOT sources)
    return()
  endif()
  add_executable(tests_${name} ${sources})
  target_link_libraries(tests_${name} PRIVATE ${T_LINK} vx_test_support GTest::gmock GTest::gtest)
  set_target_properties(tests_${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}")
  target_compile_definitions(tests_${name} PRIVATE VX_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  gtest_discover_tests(tests_${name}
    WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}"
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    DISCOVERY_TIMEOUT 60)
endfunction()
