# The application, logon, wait window, small dialogs, help pages, the
# auto-complete combo box and the managers still to come.
list(APPEND ROOK_FRAMEWORK_SOURCES
  RookManagerApp.cpp
  HelpPages.cpp
  HtmlHelpDlg.cpp
  Admin.cpp
  PasswordDigest.cpp
  SysLogonDlg.cpp
  SysTcpThread.cpp
  SysInfoDlg.cpp
  3DWaitBar.cpp
  Gradient.cpp
  ConfirmDlg.cpp
  ModeSetDlg.cpp
  AboutDlg.cpp
  AutoComplete.cpp
  KelComboBox.cpp
  ManagerStubs.cpp)

# The host interface through which the main window and the views reach the
# application (FrameHost.*, built with the main window): the application's side
# of it is built as soon as the main window's list has it.
if(EXISTS ${CMAKE_CURRENT_LIST_DIR}/frame.cmake)
  file(READ ${CMAKE_CURRENT_LIST_DIR}/frame.cmake rook_frame_list)
  if(rook_frame_list MATCHES "FrameHost\\.cpp")
    list(APPEND ROOK_FRAMEWORK_SOURCES AppFrameHost.cpp)
    set_source_files_properties(RookManagerApp.cpp PROPERTIES COMPILE_DEFINITIONS ROOK_HAVE_FRAME_HOST=1)
  endif()
endif()
