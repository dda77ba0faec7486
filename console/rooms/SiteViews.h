#pragma once
// The site lists (nodes 450 and 454, layout 88; the online view 452, layout
// 99; the PCs of a site 453, layout 100), their colours, the site editor
// 新建支服务器 / 新建电子阅览室 / 修改站点信息 and the site commands 43101-43104.

#include "console/rooms/SiteManager.h"
#include "platform/afx/CDialog.h"

class CMachineViewUi;
class CRookManListView;

inline constexpr UINT IDD_STATION = 1073;

void RegisterSiteTemplates();

// The branch servers' states are asked of the servers themselves (quietly:
// the state column says what came of it) before the list of kind 1 is shown.
BOOL ShowSites(CSiteManager& sites, CMachineViewUi& ui, int kind);
BOOL ShowOnlineSites(CSiteManager& sites, CMachineViewUi& ui);
// The sites below the selected online-view node as its children: branch
// servers (kind 452, image 105) and e-reading rooms (kind 453, image 106).
BOOL AddSiteTreeNodes(CSiteManager& sites, CMachineViewUi& ui);
BOOL ShowSitePcs(CSiteManager& sites, CMachineViewUi& ui);
// The refresh of node 450: every branch server again, a failure reported.
BOOL ReloadSites(CSiteManager& sites, CMachineViewUi& ui);
DWORD SiteTextColour(const std::string& text);
BOOL RunSiteCommand(CSiteManager& sites, CMachineViewUi& ui, UINT command);

class CDlgStation : public CDialog {
 public:
  // New mode creates sites itself and stays open; change mode edits *site.
  CDlgStation(CSiteManager* pSites, CKelStruct<KELSTATION>* site, bool isNew, int ownSite, int ownLevel,
              CWnd* pParent = nullptr);
  int m_created = 0;
  std::function<void()> onCreated;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  bool ReadInto(CKelStruct<KELSTATION>* site);
  CSiteManager* m_pSites;
  CKelStruct<KELSTATION>* m_site;
  bool m_new;
  int m_ownSite;
  int m_ownLevel;
};
