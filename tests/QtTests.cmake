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
# The first start on the common cab screens, maximised as the shipped settings place the window,
# with a window manager's frame around it and without one: each writes the first-start screen that
# fits (tst_DefaultScreen itself stands on 1280 x 800 with a frame, where the large one fits).
foreach(run "1366x768 first-start-1280x800" "1024x600 first-start-1024x600"
            "1024x600-frameless first-start-1024x600")
  string(REPLACE " " ";" run "${run}")
  list(GET run 0 screen)
  list(GET run 1 expected)
  add_test(NAME tst_DefaultScreen_${screen} COMMAND tst_DefaultScreen)
  set_tests_properties(tst_DefaultScreen_${screen} PROPERTIES
                       ENVIRONMENT "TYRNA_TEST_SCREEN=${screen};TYRNA_TEST_FIRST_START=${expected}.scr.xml"
                       LABELS qt TIMEOUT 300)
endforeach()
