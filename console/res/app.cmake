# The application's resources: strings, dialog templates and icons.
list(APPEND ROOK_RES_SOURCES
  AppStrings.cpp
  AppDialogs.cpp)
