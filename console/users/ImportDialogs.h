#pragma once
// The import dialogs (accounts, values, course members) and the text list with
// its save button. Each loads a file into its list for inspection, lists the
// refused lines, and on OK hands the rows to the area's import run under the
// wait window, whose text counts the rows done.

#include "console/users/AccFromFile.h"
#include "console/users/ExportLogicUser.h"
#include "console/users/ImportDialogSupport.h"
#include "console/users/UserErrInfo.h"
#include "console/users/UserJSFromFile.h"
