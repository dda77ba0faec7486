#pragma once
// The card desk's part of the binding table: the swiped-in users' list and
// commands, the desk in its modes, account opening with swipe login and the
// IC-card transfer.

class CMgrBindings;
class CCardUserManager;
class CRookUser;

void BindCardDeskArea(CMgrBindings& bindings, CCardUserManager* pCardUser, CRookUser* pUser);
