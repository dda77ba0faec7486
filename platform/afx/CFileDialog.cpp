/*
 * Runs Qt's open or save dialog, or a hook that answers in its place, and puts either answer
 * through the same steps: default extension, missing-file check, overwrite question. DoModal loops
 * until an answer passes them or counts as Cancel, and leaves the result in m_path, from which the
 * name getters cut their parts. The hook is one setting shared by all dialogs and is read anew on
 * each pass of the loop.
 */
#include "platform/afx/CFileDialog.h"

#include "platform/afx/AfxMessageBox.h"
#include "platform/afx/AfxQt.h"
#include "platform/win/Files.h"

#include <QFileDialog>
#include <QStringList>

namespace {

AfxFileDialogHook& Hook() {
  static AfxFileDialogHook h;
  return h;
}

// "desc|pattern|desc|pattern||" -> Qt's "desc (patterns);;..." with the
// patterns written as Qt wants them (blanks between them).
QString QtFilter(const std::string& mfc) {
  // "Text|*.txt;*.log||" splits into "Text", "*.txt;*.log" and two empty parts: the first pair
  // becomes "Text (*.txt *.log)", the empty pair ends the loop.
  QStringList parts = AfxQ(mfc).split(u'|');
  QStringList out;
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    if (parts[i].isEmpty() && parts[i + 1].isEmpty())
      break;
    QString pattern = parts[i + 1];
    pattern.replace(u';', u' ');
    out << QStringLiteral("%1 (%2)").arg(parts[i], pattern);
  }
  return out.join(QStringLiteral(";;"));
}

std::string BaseName(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

void AfxSetFileDialogHook(AfxFileDialogHook hook) {
  Hook() = std::move(hook);
}

CFileDialog::CFileDialog(BOOL bOpenFileDialog, const char* lpszDefExt, const char* lpszFileName, DWORD dwFlags,
                         const char* lpszFilter, CWnd* pParentWnd)
    : m_bOpen(bOpenFileDialog),
      m_defExt(lpszDefExt ? lpszDefExt : ""),
      m_defName(lpszFileName ? lpszFileName : ""),
      m_filter(lpszFilter ? lpszFilter : ""),
      m_flags(dwFlags),
      m_pParent(pParentWnd) {}

CFileDialog::~CFileDialog() = default;

INT_PTR CFileDialog::DoModal() {
  for (;;) {
    std::string chosen;
    if (Hook()) {
      chosen = Hook()(*this);
    } else {
      QWidget* parent = m_pParent ? m_pParent->GetWidget() : nullptr;
      QString start = AfxQ(m_strInitialDir.empty() ? m_defName : m_strInitialDir + "/" + m_defName);
      QString path;
      // Qt's own overwrite question is off because the one below is asked under
      // OFN_OVERWRITEPROMPT, also for a hook's answer; otherwise a user could be asked twice.
      QFileDialog::Options opts = QFileDialog::DontConfirmOverwrite;
      if (m_bOpen)
        path = QFileDialog::getOpenFileName(parent, QString(), start, QtFilter(m_filter), nullptr, opts);
      else
        path = QFileDialog::getSaveFileName(parent, QString(), start, QtFilter(m_filter), nullptr, opts);
      chosen = AfxS(path);
    }
    if (chosen.empty()) {
      m_path.clear();
      return IDCANCEL;
    }
    // A name without an extension gets the default one.
    const std::string base = BaseName(chosen);
    // The dot is looked for in the base name, so a folder such as "v1.2" does not count: with
    // "txt", "v1.2/report" becomes "v1.2/report.txt". This comes before the checks below, which
    // must test the final path.
    if (!m_defExt.empty() && base.find('.') == std::string::npos)
      chosen += "." + m_defExt;
    if (m_bOpen && (m_flags & OFN_FILEMUSTEXIST) && !PathFileExists(chosen)) {
      AfxShowMessageBox(m_pParent, base + "\n找不到文件。\n请检查文件名是否正确，然后重试。", nullptr,
                        MB_OK | MB_ICONWARNING);
      if (Hook()) {
        m_path.clear();
        return IDCANCEL;
      }
      continue;
    }
    if (!m_bOpen && (m_flags & OFN_OVERWRITEPROMPT) && PathFileExists(chosen)) {
      if (AfxShowMessageBox(m_pParent, base + " 已存在。\n要替换它吗？", nullptr, MB_YESNO | MB_ICONWARNING) != IDYES) {
        // A person chooses again; an answering hook would only repeat itself.
        if (Hook()) {
          m_path.clear();
          return IDCANCEL;
        }
        continue;
      }
    }
    m_path = chosen;
    return IDOK;
  }
}

std::string CFileDialog::GetFileName() const {
  return BaseName(m_path);
}

// The last dot decides: "a.tar.gz" gives "gz" here and "a.tar" from GetFileTitle. Without a dot
// the extension is empty.
std::string CFileDialog::GetFileExt() const {
  const std::string name = GetFileName();
  const size_t dot = name.rfind('.');
  return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

std::string CFileDialog::GetFileTitle() const {
  const std::string name = GetFileName();
  const size_t dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}
