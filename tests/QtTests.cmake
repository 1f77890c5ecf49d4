# Qt Test programs: every tst_*.cpp under tests/ is one program, run on the offscreen platform.
# TYRNA_PROGRAM names the windowed program, for tests that start it as a user would;
# TYRNA_BINARY_DIR the build folder.
# The tests run the program's start-up inside themselves: the engine files stand beside them as
# they stand beside the program.
tyrna_copy_engines(tyrna_test_engines "${CMAKE_CURRENT_BINARY_DIR}")

file(GLOB_RECURSE qt_tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/tst_*.cpp)
foreach(source ${qt_tests})
  get_filename_component(name ${source} NAME_WE)
  add_executable(${name} ${source})
  target_link_libraries(${name} PRIVATE tyrna_ui tyrna_test_support Qt6::Test)
  add_dependencies(${name} tyrna_test_engines)
  # Where a test may leave what a person should look at (screenshots), inside the build folder.
  target_compile_definitions(${name} PRIVATE TYRNA_BINARY_DIR="${CMAKE_BINARY_DIR}")
  if(TARGET tyrna)
    target_compile_definitions(${name} PRIVATE TYRNA_PROGRAM="$<TARGET_FILE:tyrna>")
    add_dependencies(${name} tyrna)
  endif()
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" LABELS qt TIMEOUT 300)
endforeach()
# The shipped manuals are read with Qt PDF, as a reader opens them.
target_link_libraries(tst_Manuals PRIVATE Qt6::Pdf)
# The kiosk test plays a window manager on its own X server.
target_link_libraries(tst_KioskOnX11 PRIVATE PkgConfig::XCB)
