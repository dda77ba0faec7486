#pragma once
// CHyperLink: a static that looks and acts like a link: its colours (link,
// visited, hover), an underline and the hand cursor. It takes over a dialog's
// static (DDX_Control or SubclassDlgItem). A click marks it visited, opens its
// URL when it has one, and tells the parent with STN_CLICKED, so a dialog can
// act on links without a URL (the help pages of the console).

#include "platform/afx/AfxControls.h"

#include <QPointer>

#include <functional>
#include <string>

class CHyperLink : public CStatic {
 public:
  CHyperLink();
  ~CHyperLink() override;

  void SetURL(const std::string& url);
  const std::string& GetURL() const { return m_strURL; }
  // A hover colour of -1 keeps the default (the link colour).
  void SetColours(COLORREF crLinkColour, COLORREF crVisitedColour, COLORREF crHoverColour = static_cast<COLORREF>(-1));
  COLORREF GetLinkColour() const { return m_crLinkColour; }
  COLORREF GetVisitedColour() const { return m_crVisitedColour; }
  COLORREF GetHoverColour() const { return m_crHoverColour; }
  void SetVisited(BOOL bVisited = TRUE);
  BOOL GetVisited() const { return m_bVisited; }
  void SetUnderline(BOOL bUnderline = TRUE);
  BOOL GetUnderline() const { return m_bUnderline; }
  // The colour the text has now (hover, visited or link).
  COLORREF GetCurrentColour() const;

  // What opens a URL; tests replace it. Returns whether it opened.
  using UrlOpener = std::function<bool(const std::string& url)>;
  static void SetUrlOpener(UrlOpener opener);

 protected:
  void PreSubclassWindow() override;

 private:
  friend class LinkWatch;
  void Apply();
  void Clicked();
  void SetHover(bool hover);

  std::string m_strURL;
  COLORREF m_crLinkColour = RGB(0, 0, 238);
  COLORREF m_crVisitedColour = RGB(85, 26, 139);
  COLORREF m_crHoverColour = RGB(255, 0, 0);
  BOOL m_bVisited = FALSE;
  BOOL m_bUnderline = TRUE;
  bool m_bOverControl = false;
  QPointer<QObject> m_pWatch;  // dies with the label
};
