# The main window's menus, bars, templates, strings and pictures.
list(APPEND ROOK_RES_SOURCES
  FrameResources.cpp
  FrameIcons.cpp)
