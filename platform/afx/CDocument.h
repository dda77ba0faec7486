#pragma once
// Documents and document templates. A single-document template (resource id,
// document, frame and view classes) makes the document, the frame (which makes
// its views in OnCreateClient) and the initial update; CWinApp's OnFileNew and
// ProcessShellCommand run it. The document lives until its frame is destroyed.

#include "platform/afx/CCmdTarget.h"

#include <string>
#include <vector>

class CView;
class CFrameWnd;
class CDocument;
class CDocTemplate;

struct CCreateContext {
  CRuntimeClass* m_pNewViewClass = nullptr;
  CDocument* m_pCurrentDoc = nullptr;
  CDocTemplate* m_pNewDocTemplate = nullptr;
  CView* m_pLastView = nullptr;
  CFrameWnd* m_pCurrentFrame = nullptr;
};

class CDocument : public CCmdTarget {
 public:
  CDocument();
  ~CDocument() override;

  virtual BOOL OnNewDocument();
  virtual void DeleteContents();
  // Destroys the document's frames, then the document.
  virtual void OnCloseDocument();

  void AddView(CView* pView);
  void RemoveView(CView* pView);
  POSITION GetFirstViewPosition() const;
  CView* GetNextView(POSITION& rPosition) const;
  const std::vector<CView*>& GetViews() const { return m_viewList; }
  // OnUpdate of every view except the sender.
  void UpdateAllViews(CView* pSender, LPARAM lHint = 0, CObject* pHint = nullptr);

  void SetTitle(const std::string& title) { m_strTitle = title; }
  const std::string& GetTitle() const { return m_strTitle; }
  void SetModifiedFlag(BOOL bModified = TRUE) { m_bModified = bModified; }
  BOOL IsModified() const { return m_bModified; }
  CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }

 private:
  friend class CDocTemplate;
  friend class CSingleDocTemplate;
  std::vector<CView*> m_viewList;
  std::string m_strTitle;
  BOOL m_bModified = FALSE;
  CDocTemplate* m_pDocTemplate = nullptr;
};

class CDocTemplate : public CCmdTarget {
 public:
  CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass, CRuntimeClass* pViewClass);
  ~CDocTemplate() override = default;

  virtual CDocument* OpenDocumentFile(LPCSTR lpszPathName, BOOL bMakeVisible = TRUE) = 0;
  virtual CDocument* CreateNewDocument();
  virtual CFrameWnd* CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther);
  virtual void InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible = TRUE);
  // The frame of a document is gone: the document goes with it.
  virtual void OnFrameDestroyed(CFrameWnd* pFrame, CDocument* pDoc) = 0;

  UINT m_nIDResource;
  CRuntimeClass* m_pDocClass;
  CRuntimeClass* m_pFrameClass;
  CRuntimeClass* m_pViewClass;
};

class CSingleDocTemplate : public CDocTemplate {
 public:
  using CDocTemplate::CDocTemplate;
  ~CSingleDocTemplate() override;

  // A second call starts the same document afresh (OnNewDocument).
  CDocument* OpenDocumentFile(LPCSTR lpszPathName, BOOL bMakeVisible = TRUE) override;
  void OnFrameDestroyed(CFrameWnd* pFrame, CDocument* pDoc) override;
  CDocument* GetDocument() const { return m_pOnlyDoc; }

 private:
  CDocument* m_pOnlyDoc = nullptr;
};
