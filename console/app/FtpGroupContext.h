#pragma once
// The homework directories' view of the users' caches, from the application's
// account manager.

class CRookManagerApp;

// Gives the directories manager the teachers and classes of the account manager.
void ConnectFtpGroup(CRookManagerApp& app);
