#pragma once
// CFileDialog: the open and save file dialogs. The filter is MFC's form,
// "description|pattern|description|pattern||"; a name typed without extension
// gets the default extension; with OFN_OVERWRITEPROMPT an existing file is
// replaced only after a Yes to the question (a message box, so a test answers
// it). Tests answer the dialog itself through AfxSetFileDialogHook.

#include "platform/afx/CWnd.h"

#include <functional>
#include <string>

inline constexpr DWORD OFN_READONLY = 0x00000001;
inline constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
inline constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
inline constexpr DWORD OFN_NOCHANGEDIR = 0x00000008;
inline constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
inline constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;
inline constexpr DWORD OFN_EXPLORER = 0x00080000;

class CFileDialog : public CCmdTarget {
 public:
  CFileDialog(BOOL bOpenFileDialog, const char* lpszDefExt = nullptr, const char* lpszFileName = nullptr,
              DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, const char* lpszFilter = nullptr,
              CWnd* pParentWnd = nullptr);
  ~CFileDialog() override;

  // IDOK with a chosen path, IDCANCEL.
  virtual INT_PTR DoModal();
  std::string GetPathName() const { return m_path; }
  std::string GetFileName() const;
  std::string GetFileExt() const;
  std::string GetFileTitle() const;

  BOOL IsOpenDialog() const { return m_bOpen; }
  const std::string& GetDefaultExt() const { return m_defExt; }
  const std::string& GetDefaultName() const { return m_defName; }
  const std::string& GetFilter() const { return m_filter; }
  DWORD GetFlags() const { return m_flags; }
  // The first folder shown (the default name's own folder wins).
  std::string m_strInitialDir;

 private:
  BOOL m_bOpen;
  std::string m_defExt;
  std::string m_defName;
  std::string m_filter;
  DWORD m_flags;
  CWnd* m_pParent;
  std::string m_path;
};

// Answers every file dialog: the path chosen, or an empty text for Cancel. The
// default extension and the overwrite question are applied to the answer as to
// a typed name.
using AfxFileDialogHook = std::function<std::string(const CFileDialog& dlg)>;
void AfxSetFileDialogHook(AfxFileDialogHook hook);
