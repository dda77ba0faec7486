#pragma once
// Pictures without a resource script: bitmap resources registered by id (the
// toolbar strips), and icon handles made from pictures at run time (image lists
// cut from a strip, icons read from files). Qt-native, like AfxQt.h.

#include "platform/afx/AfxTypes.h"

#include <QIcon>
#include <QImage>

// A bitmap resource (a toolbar's strip of images side by side).
void AfxRegisterBitmap(UINT nID, const QImage& image);
// The registered picture; a null image for an unknown id.
QImage AfxFindBitmap(UINT nID);
BOOL AfxIsRegisteredBitmap(UINT nID);

// An icon handle for a picture made at run time. Handles live for the program,
// as AfxLoadIcon's do.
HICON AfxCreateIcon(const QIcon& icon);
