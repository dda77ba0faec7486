/*
 * Lets the homework directories manager read teachers and classes from the account manager through
 * one shared adapter object that lives as long as the program.
 */
#include "console/app/FtpGroupContext.h"

#include "console/app/Managers.h"
#include "console/app/RookManagerApp.h"

namespace {

class CAppFtpPeople : public IFtpPeople {
 public:
  CRookManagerApp* app = nullptr;

  void ReloadTeachers() override {
    if (CRookUser* u = Users())
      u->LoadTeachers();
  }
  std::vector<USERACCOUNT> Teachers() override {
    CRookUser* u = Users();
    return u ? u->Teachers() : std::vector<USERACCOUNT>();
  }
  std::vector<USERCLASS> Classes() override {
    CRookUser* u = Users();
    return u ? u->Classes() : std::vector<USERCLASS>();
  }

 private:
  // Asked anew on each call; without an application or account manager the reload does nothing and
  // the lists are empty.
  CRookUser* Users() const { return app ? app->GetUserManager() : nullptr; }
};

CAppFtpPeople g_people;

}  // namespace

void ConnectFtpGroup(CRookManagerApp& app) {
  g_people.app = &app;
  if (CFtpGroup* group = app.GetFtpGroup())
    group->SetPeople(&g_people);
}
