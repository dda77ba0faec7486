// Outside bytes as a course-class membership file.
#include "console/users/CourseImport.h"
#include "platform/win/CodePage.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const ImportText text = ReadImportBytes(std::string_view(reinterpret_cast<const char*>(data), size));
  const CourseImportFile file = ParseCourseImport(text);
  if (file.rows.size() + file.refusals.size() != text.lines.size())
    std::abort();
  for (const CourseImportRow& r : file.rows)
    if (r.group.empty() || r.courseClass.empty() || r.number.empty() || GbkLength(r.courseClass) > 63)
      std::abort();
  return 0;
}
