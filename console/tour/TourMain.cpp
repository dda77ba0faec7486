// RookManagerTour: the management console with the demo's tour. Once the main
// window is up it starts the tour's watch (ROOK_TOUR_DIR) and the menu listing
// (ROOK_MENUS_FILE); without either it runs as RookManager does.
#include "console/app/RookManagerApp.h"
#include "console/framework/MainFrm.h"
#include "console/tour/DemoTour.h"

namespace {

class CRookManagerTourApp : public CRookManagerApp {
 public:
  BOOL InitInstance() override {
    if (!CRookManagerApp::InitInstance())
      return FALSE;
    auto* frame = dynamic_cast<CMainFrame*>(m_pMainWnd);
    StartDemoTour(frame);
    StartMenuListing(frame);
    return TRUE;
  }
};

}  // namespace

CRookManagerTourApp theApp;

int main(int argc, char** argv) {
  return AfxWinMain(argc, argv);
}
