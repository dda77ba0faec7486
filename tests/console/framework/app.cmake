# The application, logon, wait window, small dialogs and the auto-complete combo.
rook_test(console_digest_tests
  SOURCES PasswordDigestTest.cpp
  LIBS rook_console_framework)

rook_test(console_app_tests
  SOURCES
    AppTestSupport.cpp
    LogonTest.cpp
    WaitWindowTest.cpp
    StartupTest.cpp
    DialogsTest.cpp
    AutoCompleteTest.cpp
  LIBS rook_console_framework
  GUI)
