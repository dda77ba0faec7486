/*
 * Ties documents, views and frames together and controls how long a document lives. CDocument
 * keeps a list of views that it doesn't own and keeps each view's m_pDocument in step with it. A
 * template creates document and frame from their runtime classes; CSingleDocTemplate holds one
 * document at a time in m_pOnlyDoc. A normal close destroys the frames, and OnFrameDestroyed then
 * clears that pointer and deletes the document.
 */
#include "platform/afx/CDocument.h"

#include "platform/afx/CFrameWnd.h"
#include "platform/afx/CView.h"
#include "platform/afx/CWinApp.h"

#include <algorithm>

// POSITION is the index of the next view plus one (null: none left).
namespace {
// The offset keeps index 0 apart from the null that ends an iteration: index 0 becomes 1 and index
// 2 becomes 3.
POSITION ToPosition(size_t index) {
  return reinterpret_cast<POSITION>(index + 1);
}
size_t FromPosition(POSITION p) {
  return reinterpret_cast<size_t>(p) - 1;
}
}  // namespace

CDocument::CDocument() = default;

CDocument::~CDocument() {
  // Views may outlive the document, so their back pointers are cleared.
  for (CView* v : m_viewList)
    v->m_pDocument = nullptr;
}

BOOL CDocument::OnNewDocument() {
  DeleteContents();
  m_bModified = FALSE;
  return TRUE;
}

void CDocument::DeleteContents() {}

void CDocument::OnCloseDocument() {
  // Each frame's destruction ends in OnFrameDestroyed, which deletes this.
  std::vector<CFrameWnd*> frames;
  for (CView* v : m_viewList) {
    // Several views can share a frame; each frame is listed once so that it isn't destroyed twice.
    if (CFrameWnd* f = v->GetParentFrame(); f && std::find(frames.begin(), frames.end(), f) == frames.end())
      frames.push_back(f);
  }
  if (frames.empty()) {
    DeleteContents();
    // With no frame to trigger the deletion, the template is told directly so that it can also
    // drop its pointer; a document without a template deletes itself.
    if (m_pDocTemplate)
      m_pDocTemplate->OnFrameDestroyed(nullptr, this);
    else
      delete this;
    return;
  }
  // The loop runs over the local list because destroying a frame can change m_viewList and delete
  // this document. No member may be touched from here on.
  for (CFrameWnd* f : frames)
    f->DestroyWindow();
}

void CDocument::AddView(CView* pView) {
  // A view already in the list is ignored, so it is neither updated nor visited twice.
  if (!pView || std::find(m_viewList.begin(), m_viewList.end(), pView) != m_viewList.end())
    return;
  m_viewList.push_back(pView);
  pView->m_pDocument = this;
}

void CDocument::RemoveView(CView* pView) {
  auto it = std::find(m_viewList.begin(), m_viewList.end(), pView);
  if (it == m_viewList.end())
    return;
  m_viewList.erase(it);
  pView->m_pDocument = nullptr;
}

POSITION CDocument::GetFirstViewPosition() const {
  return m_viewList.empty() ? nullptr : ToPosition(0);
}

CView* CDocument::GetNextView(POSITION& rPosition) const {
  if (!rPosition)
    return nullptr;
  size_t i = FromPosition(rPosition);
  // The list may have shrunk since the position was handed out; the iteration then ends.
  if (i >= m_viewList.size()) {
    rPosition = nullptr;
    return nullptr;
  }
  // With two views, position 1 returns the first view and becomes 2; the next call returns the
  // second and becomes null.
  rPosition = i + 1 < m_viewList.size() ? ToPosition(i + 1) : nullptr;
  return m_viewList[i];
}

void CDocument::UpdateAllViews(CView* pSender, LPARAM lHint, CObject* pHint) {
  // A view may leave the list while it updates: walk a copy.
  std::vector<CView*> views = m_viewList;
  for (CView* v : views) {
    // The live list is checked before each call, so a view removed by an earlier update isn't
    // called.
    if (v != pSender && std::find(m_viewList.begin(), m_viewList.end(), v) != m_viewList.end())
      v->OnUpdate(pSender, lHint, pHint);
  }
}

CDocTemplate::CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                           CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource), m_pDocClass(pDocClass), m_pFrameClass(pFrameClass), m_pViewClass(pViewClass) {}

CDocument* CDocTemplate::CreateNewDocument() {
  CObject* o = m_pDocClass ? m_pDocClass->CreateObject() : nullptr;
  auto* doc = dynamic_cast<CDocument*>(o);
  // An object of the wrong class is deleted here; a null one passes through delete harmlessly.
  if (!doc) {
    delete o;
    return nullptr;
  }
  doc->m_pDocTemplate = this;
  return doc;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* pDoc, CFrameWnd*) {
  CObject* o = m_pFrameClass ? m_pFrameClass->CreateObject() : nullptr;
  auto* frame = dynamic_cast<CFrameWnd*>(o);
  if (!frame) {
    delete o;
    return nullptr;
  }
  CCreateContext context;
  context.m_pCurrentDoc = pDoc;
  context.m_pNewViewClass = m_pViewClass;
  context.m_pNewDocTemplate = this;
  context.m_pCurrentFrame = frame;
  // Document and template are set before LoadFrame, so they are available while the window and its
  // view are being created.
  frame->m_pDocument = pDoc;
  frame->m_pTemplate = this;
  // A failed LoadFrame has destroyed the window, and the frame with it.
  if (!frame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW, nullptr, &context))
    return nullptr;
  return frame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible) {
  pFrame->InitialUpdateFrame(pDoc, bMakeVisible);
}

CSingleDocTemplate::~CSingleDocTemplate() {
  // Documents whose frame still exists at exit are freed here.
  delete m_pOnlyDoc;
}

CDocument* CSingleDocTemplate::OpenDocumentFile(LPCSTR, BOOL bMakeVisible) {
  // An existing document is reused together with its frame; no new window is made.
  if (m_pOnlyDoc) {
    // One document at a time: the same one starts afresh.
    if (!m_pOnlyDoc->OnNewDocument())
      return nullptr;
    return m_pOnlyDoc;
  }
  CDocument* doc = CreateNewDocument();
  if (!doc)
    return nullptr;
  // Recorded before the frame is made, so that OnFrameDestroyed recognises the document if
  // creation fails halfway.
  m_pOnlyDoc = doc;
  CFrameWnd* frame = CreateNewFrame(doc, nullptr);
  if (!frame) {
    // If the failed frame's destruction already deleted the document, m_pOnlyDoc no longer matches
    // and a second delete is avoided.
    if (m_pOnlyDoc == doc) {
      m_pOnlyDoc = nullptr;
      delete doc;
    }
    return nullptr;
  }
  CWinApp* app = AfxGetApp();
  if (app && !app->m_pMainWnd)
    app->m_pMainWnd = frame;
  if (!doc->OnNewDocument()) {
    // The document isn't deleted here; that follows from the frame's destruction.
    frame->DestroyWindow();
    return nullptr;
  }
  InitialUpdateFrame(frame, doc, bMakeVisible);
  return doc;
}

void CSingleDocTemplate::OnFrameDestroyed(CFrameWnd*, CDocument* pDoc) {
  if (!pDoc || pDoc != m_pOnlyDoc)
    return;
  // Cleared before the delete, so a repeated call or the template's destructor can't free the
  // document again.
  m_pOnlyDoc = nullptr;
  // Called while the object is still whole: from CDocument's destructor, the virtual call would no
  // longer reach a derived override.
  pDoc->DeleteContents();
  delete pDoc;
}
