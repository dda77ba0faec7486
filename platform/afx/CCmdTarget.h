#pragma once
// Root classes of the layer: CObject, run-time classes for the objects a document
// template creates, message maps and command routing (CCmdTarget, CCmdUI).
//
// A class that handles commands, control notifications, WM_NOTIFY or its own
// messages declares DECLARE_MESSAGE_MAP() and lists its handlers between
// BEGIN_MESSAGE_MAP(Class, Base) and END_MESSAGE_MAP(). The common window
// messages (WM_TIMER, WM_PAINT, WM_CLOSE, ...) are virtual functions of CWnd
// instead of map entries.

#include "platform/afx/AfxTypes.h"

#include <functional>
#include <string>
#include <type_traits>

class CCmdTarget;
class CCmdUI;

class CObject {
 public:
  CObject() = default;
  virtual ~CObject() = default;
  CObject(const CObject&) = delete;
  CObject& operator=(const CObject&) = delete;
};

// ---- run-time classes: RUNTIME_CLASS(T) makes objects of T with new ----
struct CRuntimeClass {
  const char* m_lpszClassName;
  CObject* (*m_pfnCreateObject)();
  CObject* CreateObject() const { return m_pfnCreateObject ? m_pfnCreateObject() : nullptr; }
};
template <class T>
CObject* AfxCreateObjectOf() {
  return new T;
}
template <class T>
CRuntimeClass* AfxRuntimeClassOf(const char* name) {
  static CRuntimeClass rc{name, &AfxCreateObjectOf<T>};
  return &rc;
}
#define RUNTIME_CLASS(class_name) (::AfxRuntimeClassOf<class_name>(#class_name))
// Nothing needs declaring: RUNTIME_CLASS builds the factory where it is used.
#define DECLARE_DYNCREATE(class_name)
#define IMPLEMENT_DYNCREATE(class_name, base_class_name)
#define DECLARE_DYNAMIC(class_name)
#define IMPLEMENT_DYNAMIC(class_name, base_class_name)

// Iteration position of the layer's lists (GetFirstViewPosition, ...).
struct AfxPosition;
using POSITION = AfxPosition*;

// ---- message maps ----
struct AFX_MSGMAP_ENTRY {
  enum class Kind { End, Message, ThreadMessage, Command, CommandEx, UpdateUI, Notify };
  Kind kind = Kind::End;
  UINT message = 0;  // WM_COMMAND, WM_NOTIFY or the message of Message entries
  UINT code = 0;     // notification code; CN_COMMAND for commands
  UINT idFirst = 0;
  UINT idLast = 0;
  // One calling shape for every kind: (target, id or wParam, extra or lParam).
  std::function<LRESULT(CCmdTarget*, WPARAM, LPARAM)> fn;
};

struct AFX_MSGMAP {
  const AFX_MSGMAP* (*pfnGetBaseMap)();
  const AFX_MSGMAP_ENTRY* lpEntries;
};

// OnCmdMsg fills this instead of calling when asked whether a handler exists.
struct AFX_CMDHANDLERINFO {
  CCmdTarget* pTarget = nullptr;
};

// The extra argument of WM_NOTIFY routing.
struct AFX_NOTIFY {
  LRESULT* pResult;
  NMHDR* pNMHDR;
};

namespace afx_map {
using Entry = AFX_MSGMAP_ENTRY;
using Kind = AFX_MSGMAP_ENTRY::Kind;

template <class This, class C>
Entry Message(UINT msg, LRESULT (C::*fn)(WPARAM, LPARAM)) {
  static_assert(std::is_base_of_v<C, This>);
  return {Kind::Message, msg, 0, 0, 0, [fn](CCmdTarget* t, WPARAM w, LPARAM l) -> LRESULT {
            return (static_cast<This*>(t)->*fn)(w, l);
          }};
}
template <class This, class C>
Entry ThreadMessage(UINT msg, void (C::*fn)(WPARAM, LPARAM)) {
  static_assert(std::is_base_of_v<C, This>);
  return {Kind::ThreadMessage, msg, 0, 0, 0, [fn](CCmdTarget* t, WPARAM w, LPARAM l) -> LRESULT {
            (static_cast<This*>(t)->*fn)(w, l);
            return TRUE;
          }};
}
template <class This, class C>
Entry Command(int code, UINT first, UINT last, void (C::*fn)()) {
  static_assert(std::is_base_of_v<C, This>);
  return {
      Kind::Command, WM_COMMAND, static_cast<UINT>(code), first, last, [fn](CCmdTarget* t, WPARAM, LPARAM) -> LRESULT {
        (static_cast<This*>(t)->*fn)();
        return TRUE;
      }};
}
template <class This, class C>
Entry CommandRange(int code, UINT first, UINT last, void (C::*fn)(UINT)) {
  static_assert(std::is_base_of_v<C, This>);
  return {Kind::Command,
          WM_COMMAND,
          static_cast<UINT>(code),
          first,
          last,
          [fn](CCmdTarget* t, WPARAM id, LPARAM) -> LRESULT {
            (static_cast<This*>(t)->*fn)(static_cast<UINT>(id));
            return TRUE;
          }};
}
template <class This, class C>
Entry CommandEx(UINT first, UINT last, BOOL (C::*fn)(UINT)) {
  static_assert(std::is_base_of_v<C, This>);
  return {Kind::CommandEx,
          WM_COMMAND,
          static_cast<UINT>(CN_COMMAND),
          first,
          last,
          [fn](CCmdTarget* t, WPARAM id, LPARAM) -> LRESULT {
            return (static_cast<This*>(t)->*fn)(static_cast<UINT>(id));
          }};
}
template <class This, class C>
Entry UpdateUI(UINT first, UINT last, void (C::*fn)(CCmdUI*)) {
  static_assert(std::is_base_of_v<C, This>);
  return {Kind::UpdateUI,
          WM_COMMAND,
          static_cast<UINT>(CN_UPDATE_COMMAND_UI),
          first,
          last,
          [fn](CCmdTarget* t, WPARAM, LPARAM ui) -> LRESULT {
            (static_cast<This*>(t)->*fn)(reinterpret_cast<CCmdUI*>(ui));
            return TRUE;
          }};
}
template <class This, class C>
Entry Notify(int code, UINT first, UINT last, void (C::*fn)(NMHDR*, LRESULT*)) {
  static_assert(std::is_base_of_v<C, This>);
  return {Kind::Notify,
          WM_NOTIFY,
          static_cast<UINT>(code) & 0xFFFF,
          first,
          last,
          [fn](CCmdTarget* t, WPARAM, LPARAM extra) -> LRESULT {
            auto* n = reinterpret_cast<AFX_NOTIFY*>(extra);
            (static_cast<This*>(t)->*fn)(n->pNMHDR, n->pResult);
            return TRUE;
          }};
}
template <class This, class C>
Entry NotifyRange(int code, UINT first, UINT last, void (C::*fn)(UINT, NMHDR*, LRESULT*)) {
  static_assert(std::is_base_of_v<C, This>);
  return {Kind::Notify,
          WM_NOTIFY,
          static_cast<UINT>(code) & 0xFFFF,
          first,
          last,
          [fn](CCmdTarget* t, WPARAM id, LPARAM extra) -> LRESULT {
            auto* n = reinterpret_cast<AFX_NOTIFY*>(extra);
            (static_cast<This*>(t)->*fn)(static_cast<UINT>(id), n->pNMHDR, n->pResult);
            return TRUE;
          }};
}
}  // namespace afx_map

#define DECLARE_MESSAGE_MAP()                   \
 protected:                                     \
  static const AFX_MSGMAP* GetThisMessageMap(); \
  const AFX_MSGMAP* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)        \
  const AFX_MSGMAP* theClass::GetMessageMap() const { \
    return GetThisMessageMap();                       \
  }                                                   \
  const AFX_MSGMAP* theClass::GetThisMessageMap() {   \
    using ThisClass [[maybe_unused]] = theClass;      \
    using TheBaseClass = baseClass;                   \
    static const AFX_MSGMAP_ENTRY entries[] = {
#define END_MESSAGE_MAP()                                                           \
  AFX_MSGMAP_ENTRY {}                                                               \
  }                                                                                 \
  ;                                                                                 \
  static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, entries}; \
  return &messageMap;                                                               \
  }

#define ON_MESSAGE(message, memberFxn) afx_map::Message<ThisClass>(message, memberFxn),
#define ON_THREAD_MESSAGE(message, memberFxn) afx_map::ThreadMessage<ThisClass>(message, memberFxn),
#define ON_COMMAND(id, memberFxn) afx_map::Command<ThisClass>(CN_COMMAND, id, id, memberFxn),
#define ON_COMMAND_RANGE(idFirst, idLast, memberFxn) \
  afx_map::CommandRange<ThisClass>(CN_COMMAND, idFirst, idLast, memberFxn),
#define ON_COMMAND_EX(id, memberFxn) afx_map::CommandEx<ThisClass>(id, id, memberFxn),
#define ON_COMMAND_EX_RANGE(idFirst, idLast, memberFxn) afx_map::CommandEx<ThisClass>(idFirst, idLast, memberFxn),
#define ON_UPDATE_COMMAND_UI(id, memberFxn) afx_map::UpdateUI<ThisClass>(id, id, memberFxn),
#define ON_UPDATE_COMMAND_UI_RANGE(idFirst, idLast, memberFxn) afx_map::UpdateUI<ThisClass>(idFirst, idLast, memberFxn),
#define ON_CONTROL(code, id, memberFxn) afx_map::Command<ThisClass>(code, id, id, memberFxn),
#define ON_CONTROL_RANGE(code, idFirst, idLast, memberFxn) \
  afx_map::CommandRange<ThisClass>(code, idFirst, idLast, memberFxn),
#define ON_NOTIFY(code, id, memberFxn) afx_map::Notify<ThisClass>(code, id, id, memberFxn),
#define ON_NOTIFY_RANGE(code, idFirst, idLast, memberFxn) \
  afx_map::NotifyRange<ThisClass>(code, idFirst, idLast, memberFxn),
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_BN_DOUBLECLICKED(id, memberFxn) ON_CONTROL(BN_DOUBLECLICKED, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_EN_SETFOCUS(id, memberFxn) ON_CONTROL(EN_SETFOCUS, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_CBN_EDITCHANGE(id, memberFxn) ON_CONTROL(CBN_EDITCHANGE, id, memberFxn)
#define ON_CBN_DROPDOWN(id, memberFxn) ON_CONTROL(CBN_DROPDOWN, id, memberFxn)
#define ON_CBN_CLOSEUP(id, memberFxn) ON_CONTROL(CBN_CLOSEUP, id, memberFxn)
#define ON_CBN_SELENDOK(id, memberFxn) ON_CONTROL(CBN_SELENDOK, id, memberFxn)
#define ON_CBN_SELENDCANCEL(id, memberFxn) ON_CONTROL(CBN_SELENDCANCEL, id, memberFxn)
#define ON_LBN_SELCHANGE(id, memberFxn) ON_CONTROL(LBN_SELCHANGE, id, memberFxn)
#define ON_LBN_DBLCLK(id, memberFxn) ON_CONTROL(LBN_DBLCLK, id, memberFxn)
#define ON_STN_CLICKED(id, memberFxn) ON_CONTROL(STN_CLICKED, id, memberFxn)

// ---- command targets ----
class CCmdTarget : public CObject {
 public:
  CCmdTarget() = default;
  ~CCmdTarget() override = default;

  // Routes a command (nCode CN_COMMAND or a control notification), an update
  // request (CN_UPDATE_COMMAND_UI, pExtra the CCmdUI*) or a WM_NOTIFY
  // (nCode MAKELONG(code, WM_NOTIFY), pExtra an AFX_NOTIFY*) to this object's
  // map. With pHandlerInfo it only tells whether a handler exists.
  virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

  // Looks up an entry of the map chain for a plain message (ON_MESSAGE or,
  // with thread set, ON_THREAD_MESSAGE); null when none.
  const AFX_MSGMAP_ENTRY* FindMessageEntry(UINT message, bool thread) const;

 protected:
  static const AFX_MSGMAP* GetThisMessageMap();
  virtual const AFX_MSGMAP* GetMessageMap() const;
};

// The state an update handler sets for one command: menus and toolbars
// derive from it and apply the state to their items.
class CCmdUI {
 public:
  virtual ~CCmdUI() = default;
  virtual void Enable(BOOL bOn = TRUE);
  virtual void SetCheck(int nCheck = 1);
  virtual void SetRadio(BOOL bOn = TRUE) { SetCheck(bOn ? 1 : 0); }
  virtual void SetText(const char* text);
  void ContinueRouting() { m_bContinueRouting = TRUE; }

  // Asks the target's handlers; without one (and with bDisableIfNoHandler) the
  // item is enabled exactly when some command handler exists.
  BOOL DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHandler);

  UINT m_nID = 0;
  UINT m_nIndex = 0;
  BOOL m_bEnableChanged = FALSE;
  BOOL m_bContinueRouting = FALSE;
  // What the handlers asked for (kept for the item and for tests).
  BOOL m_bEnabled = TRUE;
  int m_nCheck = 0;
  BOOL m_bTextChanged = FALSE;
  std::string m_strText;
};
