// RookManager: the management console.
#include "console/framework/RookManagerApp.h"

CRookManagerApp theApp;

int main(int argc, char** argv) {
  return AfxWinMain(argc, argv);
}
