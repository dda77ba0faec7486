# The main window, document, views, list controls, helpers and layouts.
rook_test(console_frame_helpers_tests
  SOURCES FrameHelpersTest.cpp
  LIBS rook_console_framework)

rook_test(console_frame_tests
  SOURCES
    FrameTestSupport.cpp
    FrameWindowTest.cpp
    ListViewTest.cpp
  LIBS rook_console_framework util
  GUI)

# On a real link to the central-server simulator (and the main window's picture:
# ROOK_SCREENSHOT_DIR=<folder> ctest -R MainWindowScreenshot keeps it there).
rook_test(console_frame_link_tests
  SOURCES
    FrameTestSupport.cpp
    FrameLinkTest.cpp
  LIBS rook_console_framework
  GUI)
