#pragma once
// The manager operations that the frame, document and views call, and the
// call that carries one to the binding table. The operations are the rows of
// MgrOps.def; each area's payload types are in its own small call header.

#include "platform/win/WinTypes.h"

#include <typeinfo>

class CWnd;

// The managers of the application, in the order of its table.
enum class RookManagerId {
  Admin,
  Machine,
  User,
  Fee,
  SysParam,
  Query,
  DepositQuery,
  CardUser,
  Precontract,
  ClientMsg,
  Course,
  DoorRule,
  CardTerm,
  FtpGroup,
  ComputerInfo,
  Kind,
  News,
  Site,
  CtrlLib,
};

enum class MgrOp {
#define MGR_OP(name, kind, ...) name,
#include "console/core/MgrOps.def"
#undef MGR_OP
  // Not an operation: the number of operations above.
  End,
};

inline constexpr int kMgrOpCount = static_cast<int>(MgrOp::End);

// The payload type an operation carries (nullptr: none). Its data pointer is
// set with MgrCall::SetData and read with MgrCall::Data, which give nothing for
// any other type.
const std::type_info* MgrPayloadType(MgrOp op);
// The operation's name as in the enumeration ("" outside it).
const char* MgrOpName(MgrOp op);

// What an operation is to the person at the console: a command or an action on
// a row (a missing one is reported in a message box), a list fill (reported in
// the remark bar), or work in the background (only traced).
enum class MgrOpKind { Command, Action, Fill, Background };
MgrOpKind MgrOpKindOf(MgrOp op);

struct MgrCall {
  MgrOp op = MgrOp::Command;
  RookManagerId manager = RookManagerId::Admin;  // for Command
  UINT command = 0;
  int arg = 0;
  int arg2 = 0;
  CWnd* view = nullptr;
  LRESULT* result = nullptr;
  LRESULT answer = 0;

  template <class T>
  void SetData(T* p) {
    m_data = const_cast<void*>(static_cast<const void*>(p));
    m_type = p ? &typeid(T) : nullptr;
  }
  // The payload when it is of type T; nullptr otherwise.
  template <class T>
  T* Data() const {
    return m_type && *m_type == typeid(T) ? static_cast<T*>(m_data) : nullptr;
  }
  bool HasData() const { return m_data != nullptr; }
  // Whether the payload is of the type the operation declares (or absent).
  bool PayloadMatches() const;

 private:
  void* m_data = nullptr;
  const std::type_info* m_type = nullptr;
};
