// main() of the GUI tests: a QApplication on the offscreen platform with the
// layer's GUI thread set up. Listing the tests needs no display.
#include "platform/afx/AfxGui.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (::testing::GTEST_FLAG(list_tests))
    return RUN_ALL_TESTS();
  if (!std::getenv("QT_QPA_PLATFORM"))
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  int rc = 0;
  {
    QApplication app(argc, argv);
    AfxInitGuiThread();
    rc = RUN_ALL_TESTS();
    AfxTermGuiThread();
  }
  return rc;
}
