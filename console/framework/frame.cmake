# Main frame, document, tree and list views, list controls, helpers and layouts.
list(APPEND ROOK_FRAMEWORK_SOURCES
  CommonProp.cpp
  FrameHost.cpp
  Formatting.cpp
  HeaderCtrlEx.cpp
  IconList.cpp
  KelListCtrl.cpp
  ListLayouts.cpp
  ListSort.cpp
  MainFrm.cpp
  NodeKinds.cpp
  PathHelpers.cpp
  Picture.cpp
  RookManagerDoc.cpp
  RookManListView.cpp
  RookManTreeView.cpp
  ServerFacts.cpp)
