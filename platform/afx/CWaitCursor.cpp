#include "platform/afx/CWaitCursor.h"

#include <QCursor>
#include <QGuiApplication>

CWaitCursor::CWaitCursor() {
  if (qGuiApp) {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    m_bActive = true;
  }
}

CWaitCursor::~CWaitCursor() {
  Restore();
}

void CWaitCursor::Restore() {
  if (m_bActive && qGuiApp)
    QGuiApplication::restoreOverrideCursor();
  m_bActive = false;
}
