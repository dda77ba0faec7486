#pragma once
// The error a failed reply of the tagged-record families carries, and the texts of
// the result codes that the request channel and the server report.

#include "COMMON/codec/KelRecords.h"
#include "platform/win/WinTypes.h"

#include <cstddef>

// The request channel's own failure: no reply came.
inline constexpr DWORD KELERR_NO_REPLY = 0x1000001;
// The console's own, never the server's: a change whose reply was lost and
// whose outcome could not be read back from the server.
inline constexpr DWORD KELERR_OUTCOME_UNKNOWN = 0x1FFFF01;

// An error record with its trace line. Constructing one writes
// "错误<file>[<line>]<module>-<message>" to the trace log; texts are UTF-8 here and
// GBK in the record. Locked fields are left as they are.
class CKelError : public CKelStruct<KelCommError> {
 public:
  CKelError(LONG code, const char* message, const char* sourceFile, LONG line, const char* module);
  virtual ~CKelError();
};

// The source file's name and extension without its folders ('/' or '\').
const char* KelSourceName(const char* path);

// When the reply data holds an error record: copies its message (UTF-8, cut at a
// character boundary to fit `textSize` with its zero) into `text`, traces a
// CKelError made from it and returns 1. Otherwise 0 and `text` is untouched.
int ParseErrorReply(DWORD length, const BYTE* data, char* text, std::size_t textSize);

// The message of a result code; an unknown code has a text of its own. Never fails.
const char* GetErrorText(LONG code);
