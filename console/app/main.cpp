// RookManager: the management console.
#include "console/app/RookManagerApp.h"

CRookManagerApp theApp;

int main(int argc, char** argv) {
  return AfxWinMain(argc, argv);
}
