#pragma once
// The operations of this area in the manager binding table.

class CMgrBindings;
class CRookUser;
class CFeeManager;
class CKindManager;
class CCardUserManager;
class CRookManListView;
struct UserListFill;

// Binds what the area answers and marks the rest as waiting for it.
void BindUsersArea(CMgrBindings& bindings, CRookUser* pUser, CFeeManager* pFee, CKindManager* pKind,
                   CCardUserManager* pCardUser);

// Writes a fill into the list: rows, headings, the hidden column and the caption.
void WriteUserListFill(CRookManListView* list, const UserListFill& fill);
